#pragma once

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QVariantMap>

// NetworkManager's name on the bus.
inline const QString kNmService = QStringLiteral("org.freedesktop.NetworkManager");

// NetworkManager's settings of a connection profile on D-Bus, a{sa{sv}}: the values of each
// setting ("connection", "gsm", ...) by their names.
using NmSettings = QMap<QString, QVariantMap>;
Q_DECLARE_METATYPE(NmSettings)
