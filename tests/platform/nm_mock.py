"""Drives the NetworkManager mock of python-dbusmock for the tests of the NetworkManager
dial-up network: adds profiles and connections, sends signals, reads the calls made."""
import sys

import dbus

NM = "org.freedesktop.NetworkManager"
MANAGER = "/org/freedesktop/NetworkManager"
SETTINGS = "/org/freedesktop/NetworkManager/Settings"
MOCK = "org.freedesktop.DBus.Mock"

AGENT_MANAGER = "/org/freedesktop/NetworkManager/AgentManager"
AGENT = "/org/freedesktop/NetworkManager/SecretAgent"
PROFILE = NM + ".Settings.Connection"
# NetworkManager asking an agent for a profile's secrets, from within the mock, so that the
# question comes from the bus name NetworkManager owns.
ASK_SECRETS = """
agent = self.connection.get_object(args[0], "%s")
try:
    ret = agent.GetSecrets(
        dbus.Dictionary({"connection": dbus.Dictionary({"id": "x"}, signature="sv")},
                        signature="sa{sv}"),
        dbus.ObjectPath(args[1]), args[2], dbus.Array([], signature="s"), dbus.UInt32(1),
        dbus_interface="org.freedesktop.NetworkManager.SecretAgent")
except dbus.exceptions.DBusException as error:
    ret = {"fehler": {"name": error.get_dbus_name()}}
""" % AGENT

bus = dbus.SessionBus()
command, args = sys.argv[1], sys.argv[2:]
if command == "profile":
    name, kind = args[:2]
    settings = {"connection": dbus.Dictionary({"id": name, "type": kind}, signature="sv")}
    if kind == "bluetooth":
        settings["bluetooth"] = dbus.Dictionary({"type": "dun"}, signature="sv")
    path = bus.get_object(NM, SETTINGS).AddConnection(
        dbus.Dictionary(settings, signature="sa{sv}"), dbus_interface=NM + ".Settings")
    # The calls that could carry a secret are recorded; a third argument is a password the
    # profile keeps itself.
    profile = bus.get_object(NM, path)
    profile.AddMethod(PROFILE, "UpdateUnsaved", "a{sa{sv}}", "", "", dbus_interface=MOCK)
    secret = args[2] if len(args) > 2 else ""
    profile.AddMethod(PROFILE, "GetSecrets", "s", "a{sa{sv}}",
                      "ret = {args[0]: {'password': %r}} if %r else {}" % (secret, secret),
                      dbus_interface=MOCK)
    print(path)
elif command == "agent-manager":
    bus.get_object(NM, MANAGER).AddObject(
        AGENT_MANAGER, NM + ".AgentManager", {},
        [("Register", "s", "", ""), ("Unregister", "", "", ""),
         ("AskSecrets", "sos", "a{sa{sv}}", ASK_SECRETS)], dbus_interface=MOCK)
elif command == "registered":
    for _, call_args in bus.get_object(NM, AGENT_MANAGER).GetMethodCalls("Register",
                                                                         dbus_interface=MOCK):
        print(" ".join(str(a) for a in call_args))
elif command == "ask-secrets":
    agent, profile, setting = args
    answer = bus.get_object(NM, AGENT_MANAGER).AskSecrets(agent, profile, setting,
                                                         dbus_interface=NM + ".AgentManager")
    print(" ".join("%s.%s=%s" % (s, k, v) for s in answer for k, v in answer[s].items()))
elif command == "ask-directly":
    agent, profile, setting = args
    try:
        bus.get_object(agent, AGENT).GetSecrets(
            dbus.Dictionary({}, signature="sa{sv}"), dbus.ObjectPath(profile), setting,
            dbus.Array([], signature="s"), dbus.UInt32(1),
            dbus_interface="org.freedesktop.NetworkManager.SecretAgent")
        print("beantwortet")
    except dbus.exceptions.DBusException as error:
        print(error.get_dbus_name())
elif command == "call-directly":
    # A stranger on the bus calling one of the agent's methods.
    method, agent, profile = args
    settings = dbus.Dictionary({}, signature="sa{sv}")
    call_args = {"DeleteSecrets": (settings, dbus.ObjectPath(profile)),
                 "SaveSecrets": (settings, dbus.ObjectPath(profile)),
                 "CancelGetSecrets": (dbus.ObjectPath(profile), "gsm")}[method]
    try:
        getattr(bus.get_object(agent, AGENT), method)(
            *call_args, dbus_interface="org.freedesktop.NetworkManager.SecretAgent")
        print("beantwortet")
    except dbus.exceptions.DBusException as error:
        print(error.get_dbus_name())
elif command == "profile-calls":
    profile, method = args
    for _, call_args in bus.get_object(NM, profile).GetMethodCalls(method, dbus_interface=MOCK):
        print(repr(call_args))
elif command == "activating":
    profile, number = args
    print(bus.get_object(NM, MANAGER).AddActiveConnection(
        dbus.Array([], signature="s"), profile, "/", number, dbus.UInt32(1), dbus_interface=MOCK))
elif command == "device":
    name, interface = args
    bus.get_object(NM, MANAGER).AddEthernetDevice(name, interface, dbus.UInt32(100),
                                                  dbus_interface=MOCK)
    print("/org/freedesktop/NetworkManager/Devices/" + name)
elif command == "ip-interface":
    device, interface = args
    bus.get_object(NM, device).UpdateProperties(NM + ".Device", {"IpInterface": interface},
                                                dbus_interface=MOCK)
elif command == "statistics":
    device, received, sent = args
    values = {"RxBytes": dbus.UInt64(int(received)), "TxBytes": dbus.UInt64(int(sent))}
    try:
        bus.get_object(NM, device).UpdateProperties(NM + ".Device.Statistics", values,
                                                    dbus_interface=MOCK)
    except dbus.exceptions.DBusException:
        values["RefreshRateMs"] = dbus.UInt32(0)
        bus.get_object(NM, device).AddProperties(NM + ".Device.Statistics", values,
                                                 dbus_interface=MOCK)
elif command == "refresh-rate":
    print(bus.get_object(NM, args[0]).Get(NM + ".Device.Statistics", "RefreshRateMs",
                                          dbus_interface="org.freedesktop.DBus.Properties"))
elif command == "connected":
    profile, number, device = args
    print(bus.get_object(NM, MANAGER).AddActiveConnection(
        dbus.Array([device], signature="s"), profile, "/", number, dbus.UInt32(2),
        dbus_interface=MOCK))
elif command == "state":
    path, state, reason = args
    bus.get_object(NM, path).EmitSignal(NM + ".Connection.Active", "StateChanged", "uu",
                                        [dbus.UInt32(int(state)), dbus.UInt32(int(reason))],
                                        dbus_interface=MOCK)
elif command == "calls":
    for _, call_args in bus.get_object(NM, MANAGER).GetMethodCalls(args[0], dbus_interface=MOCK):
        print(" ".join(str(a) for a in call_args))
