// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// The offscreen platform has no bridge to the accessibility bus, so the
// window runs with accessibility off and on in an X server of its own,
// beside an accessibility bus started on the session bus this program was
// started under. Both are started on first use and ended with this object,
// by their own process handles, so that nothing else on the machine is
// touched.
class AccessibilityDisplay
{
public:
    explicit AccessibilityDisplay(QString atSpiLauncher);
    ~AccessibilityDisplay();

    // Starts the X server and the bus unless they run already; what went
    // wrong, or an empty string.
    QString start();

    // The environment of a measurement on this display, with accessibility
    // switched on or left off.
    QProcessEnvironment environment(bool accessibility) const;

private:
    QString m_atSpiLauncher;
    QString m_display;
    QProcess m_xServer;
    QProcess m_bus;
};
