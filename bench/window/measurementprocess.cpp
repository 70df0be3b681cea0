// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "measurementprocess.h"

#include <QCoreApplication>
#include <QProcess>

#include <cmath>
#include <cstdio>

namespace bench {

// Runs a measurement in a second process of the same executable and brings its figures back as
// text. The child prints one key=value line per figure on standard output; the parent waits for it
// to end, splits those lines into a Measurement and sets its error if the run failed. A value must
// therefore hold no line break, though it may contain '='.
void report(const char *key, const QString &value)
{
    std::printf("%s=%s\n", key, qPrintable(value));
}

void report(const char *key, double value)
{
    std::printf("%s=%.3f\n", key, value);
}

void report(const char *key, long long value)
{
    std::printf("%s=%lld\n", key, value);
}

// A missing key or text that is no number gives NaN, so it can't pass for a measured 0.
double Measurement::number(const QString &key) const
{
    bool ok = false;
    const double value = values.value(key).toDouble(&ok);
    return ok ? value : std::nan("");
}

Measurement measureInProcess(const QStringList &arguments, int timeoutMs,
                             const QProcessEnvironment &environment)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setProcessEnvironment(environment);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    Measurement measurement;
    // Also false when the process could not start, hence the look at error() before kill() can
    // change it.
    if (!process.waitForFinished(timeoutMs)) {
        measurement.timedOut = process.error() == QProcess::Timedout;
        process.kill();
        process.waitForFinished();
        measurement.error = measurement.timedOut
            ? QStringLiteral("took more than %1 s").arg(timeoutMs / 1000)
            : process.errorString();
        return measurement;
    }
    for (const QByteArray &line : process.readAllStandardOutput().split('\n')) {
        const qsizetype equals = line.indexOf('=');
        // Splits at the first '='; lines without one, or with nothing before it, are dropped.
        if (equals > 0)
            measurement.values.insert(QString::fromUtf8(line.left(equals)),
                                      QString::fromUtf8(line.mid(equals + 1)));
    }
    // A crash outranks the reported check, and the exit code counts only once the check is "ok".
    if (process.exitStatus() != QProcess::NormalExit)
        measurement.error = QStringLiteral("the measuring process crashed");
    else if (measurement.values.value(QStringLiteral("check")) != QLatin1String("ok"))
        measurement.error =
            measurement.values.value(QStringLiteral("check"), QStringLiteral("no check reported"));
    else if (process.exitCode() != 0)
        measurement.error = QStringLiteral("exit code %1").arg(process.exitCode());
    return measurement;
}

} // namespace bench
