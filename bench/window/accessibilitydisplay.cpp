// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibilitydisplay.h"

namespace {

// Runs a private X server and an accessibility bus as child processes and hands out environments
// that point at them. start() launches the server, learns its display number and only then
// launches the bus with that display, so it has to succeed before environment() is of use. The
// destructor ends both.
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished();
    }
}

} // namespace

AccessibilityDisplay::AccessibilityDisplay(QString atSpiLauncher)
    : m_atSpiLauncher(std::move(atSpiLauncher))
{
}

AccessibilityDisplay::~AccessibilityDisplay()
{
    // The bus goes first, since it was started on the display the X server provides.
    stop(m_bus);
    stop(m_xServer);
}

QString AccessibilityDisplay::start()
{
    if (!m_display.isEmpty())
        return {};
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return QStringLiteral("no session bus: run this under dbus-run-session");
    // Xvfb writes the display it took to the descriptor -displayfd names.
    m_xServer.setStandardErrorFile(QProcess::nullDevice());
    m_xServer.start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                     QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                     QStringLiteral("-nolisten"), QStringLiteral("tcp")});
    // Waits for a whole line, as the number may arrive in pieces. The limit of 20 seconds applies
    // to each wait; a timeout or an early exit of the server ends the loop, and the number then
    // comes out empty.
    while (!m_xServer.canReadLine() && m_xServer.waitForReadyRead(20'000)) {
    }
    const QString number = QString::fromLatin1(m_xServer.readLine()).trimmed();
    if (number.isEmpty())
        return QStringLiteral("Xvfb gave no display number");
    // A server that reports 99 is display ":99".
    m_display = QLatin1Char(':') + number;

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    m_bus.setProcessEnvironment(environment);
    m_bus.setStandardOutputFile(QProcess::nullDevice());
    m_bus.setStandardErrorFile(QProcess::nullDevice());
    m_bus.start(m_atSpiLauncher, {QStringLiteral("--launch-immediately")});
    if (!m_bus.waitForStarted())
        return m_atSpiLauncher + QStringLiteral(": ") + m_bus.errorString();
    return {};
}

QProcessEnvironment AccessibilityDisplay::environment(bool accessibility) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("DISPLAY"), m_display);
    if (accessibility)
        environment.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    else
        environment.remove(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"));
    // The switch is removed rather than merely not set, because this program may have inherited it
    // and would pass it on to the run meant to be without accessibility.
    return environment;
}
