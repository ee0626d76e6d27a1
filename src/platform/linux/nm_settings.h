#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// NetworkManager's settings of a connection profile on D-Bus, a{sa{sv}}: the values of each
// setting ("connection", "gsm", ...) by their names.
using NmSettings = QMap<QString, QVariantMap>;
Q_DECLARE_METATYPE(NmSettings)
