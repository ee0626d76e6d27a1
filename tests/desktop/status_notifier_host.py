"""A tray of the D-Bus kind (StatusNotifier, as KDE and AppIndicator hosts are) for the
desktop tests: registers the watcher on the session bus, and when an item registers reads
its menu (com.canonical.dbusmenu) at once, as a host does, without asking it to open.

    status_notifier_host.py READY_FILE MENU_FILE

Writes READY_FILE when the watcher is on the bus; writes the menu's labels, one per line
with two blanks per level, to MENU_FILE and ends.
"""
import sys

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

WATCHER = "org.kde.StatusNotifierWatcher"
INTROSPECTION = """<node>
  <interface name="org.kde.StatusNotifierWatcher">
    <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
    <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
    <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
    <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
    <property name="ProtocolVersion" type="i" access="read"/>
    <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
    <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
    <signal name="StatusNotifierHostRegistered"/>
  </interface>
  <interface name="org.freedesktop.DBus.Properties">
    <method name="Get"><arg type="s" direction="in"/><arg type="s" direction="in"/><arg type="v" direction="out"/></method>
    <method name="GetAll"><arg type="s" direction="in"/><arg type="a{sv}" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.DBus.Introspectable">
    <method name="Introspect"><arg type="s" direction="out"/></method>
  </interface>
</node>"""


def labels(item, depth, lines):
    _, properties, children = item
    if depth > 0 and properties.get("type", "") != "separator" and properties.get("visible", True):
        lines.append("  " * (depth - 1) + str(properties.get("label", "")))
    for child in children:
        labels(child, depth + 1, lines)


class Watcher(dbus.service.Object):
    def __init__(self, bus, menu_file, loop):
        super().__init__(bus, "/StatusNotifierWatcher")
        self.bus = bus
        self.menu_file = menu_file
        self.loop = loop

    @dbus.service.method(WATCHER, in_signature="s", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        path = service if service.startswith("/") else "/StatusNotifierItem"
        name = sender if service.startswith("/") else service
        GLib.timeout_add(200, self.read_menu, name, path)

    @dbus.service.method(WATCHER, in_signature="s")
    def RegisterStatusNotifierHost(self, service):
        pass

    # Qt reads the properties through an interface made from the introspection data, so
    # they must be named there.
    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, out_signature="s")
    def Introspect(self):
        return INTROSPECTION

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, prop):
        return self.GetAll(interface)[prop]

    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return {
            "IsStatusNotifierHostRegistered": dbus.Boolean(True),
            "ProtocolVersion": dbus.Int32(0),
            "RegisteredStatusNotifierItems": dbus.Array([], signature="s"),
        }

    def read_menu(self, name, path):
        item = self.bus.get_object(name, path)
        menu_path = item.Get("org.kde.StatusNotifierItem", "Menu",
                             dbus_interface=dbus.PROPERTIES_IFACE)
        menu = self.bus.get_object(name, menu_path)
        _, layout = menu.GetLayout(0, -1, dbus.Array([], signature="s"),
                                   dbus_interface="com.canonical.dbusmenu")
        lines = []
        labels(layout, 0, lines)
        with open(self.menu_file, "w", encoding="utf-8") as out:
            out.write("\n".join(lines) + "\n")
        self.loop.quit()
        return False


def main():
    ready_file, menu_file = sys.argv[1], sys.argv[2]
    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    loop = GLib.MainLoop()
    watcher = Watcher(bus, menu_file, loop)
    name = dbus.service.BusName(WATCHER, bus)
    watcher.RegisterStatusNotifierHost("host")
    open(ready_file, "w").close()
    GLib.timeout_add_seconds(60, loop.quit)
    loop.run()
    del name


main()
