// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcess>
#include <QStringList>

// While it lives, a client of the accessibility bus (atspi_listener.py)
// listens for these AT-SPI event types, as a screen reader does. Only for
// tests run under the accessibility bus (tests/support/in-xvfb.sh --atspi).
class AtspiListener
{
public:
    explicit AtspiListener(const QStringList &eventTypes)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(NORVESSA_SYSTEM_PYTHON),
                        QStringList{QStringLiteral(NORVESSA_ATSPI_LISTENER)} + eventTypes);
        m_listening = m_process.waitForReadyRead(20'000)
            && m_process.readLine().trimmed() == QByteArrayLiteral("listening");
    }
    ~AtspiListener()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5'000)) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    AtspiListener(const AtspiListener &) = delete;
    AtspiListener &operator=(const AtspiListener &) = delete;

    // Registered for every event type it was given.
    bool isListening() const { return m_listening && m_process.state() == QProcess::Running; }

private:
    QProcess m_process;
    bool m_listening = false;
};
