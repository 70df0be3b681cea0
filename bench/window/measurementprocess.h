// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Every window measurement runs in a process of its own, this program
// started again with the arguments of one case: a process's peak memory is
// only the measurement's when nothing else ran in it, and a run leaves the
// heap large and fragmented behind. The measuring process reports its
// figures as key=value lines on its standard output.
namespace bench {

// The measuring side: one figure a line.
void report(const char *key, const QString &value);
void report(const char *key, double value);
void report(const char *key, long long value);

struct Measurement
{
    QMap<QString, QString> values;
    // Empty when the process ended by itself, exited 0 and reported
    // check=ok; otherwise what went wrong.
    QString error;
    bool timedOut = false;

    double number(const QString &key) const;
};

// Starts this program again with `arguments` in `environment` and waits at
// most `timeoutMs` for it; its standard error stays ours.
Measurement measureInProcess(
    const QStringList &arguments, int timeoutMs,
    const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment());

} // namespace bench
