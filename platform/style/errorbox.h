// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace platform {

// Where the style manager reports a style it does not know. Tests give it a
// recorder; the program the real box.
class ErrorBox
{
public:
    virtual ~ErrorBox() = default;
    // Returns once the user has closed the report.
    virtual void show(const QString &caption, const QString &text) = 0;
};

// A modal critical message box with a single Close button.
class MessageErrorBox final : public ErrorBox
{
public:
    void show(const QString &caption, const QString &text) override;
};

} // namespace platform
