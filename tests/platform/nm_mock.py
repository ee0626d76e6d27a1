"""Drives the NetworkManager mock of python-dbusmock for the tests of the NetworkManager
dial-up network: adds profiles and connections, sends signals, reads the calls made."""
import sys

import dbus

NM = "org.freedesktop.NetworkManager"
MANAGER = "/org/freedesktop/NetworkManager"
SETTINGS = "/org/freedesktop/NetworkManager/Settings"
MOCK = "org.freedesktop.DBus.Mock"

bus = dbus.SessionBus()
command, args = sys.argv[1], sys.argv[2:]
if command == "profile":
    name, kind = args
    settings = {"connection": dbus.Dictionary({"id": name, "type": kind}, signature="sv")}
    if kind == "bluetooth":
        settings["bluetooth"] = dbus.Dictionary({"type": "dun"}, signature="sv")
    path = bus.get_object(NM, SETTINGS).AddConnection(
        dbus.Dictionary(settings, signature="sa{sv}"), dbus_interface=NM + ".Settings")
    print(path)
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
