// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "style/errorbox.h"
#include "style/stylefiles.h"
#include "style/stylereader.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Finds the styles the program carries and applies one to the whole
// application. The style files (by default the program's own VCLSTYLE
// resources, see programStyleFiles) are read once, on the first request;
// files that cannot be read are passed over. A style is known by the name
// inside it, compared without case under the user's locale; when two share
// a name the first file in name order wins.
class StyleManager
{
public:
    // errorBox is not owned; without one the real message box is used.
    explicit StyleManager(ErrorBox *errorBox = nullptr);
    // The styles of the files in a folder instead of the program's own.
    StyleManager(ErrorBox *errorBox, QString folder);
    ~StyleManager();
    StyleManager(const StyleManager &) = delete;
    StyleManager &operator=(const StyleManager &) = delete;

    // Applies Fusion with the style's palette and style sheet. An unknown
    // name changes nothing and, when asked, is reported through the error
    // box before returning false.
    bool TrySetStyle(const QString &name, bool showErrorDialog = true);

private:
    using StyleFiles = std::function<std::vector<StyleFile>()>;
    StyleManager(ErrorBox *errorBox, QString place, StyleFiles styleFiles);
    void loadStyles();

    std::unique_ptr<ErrorBox> m_ownErrorBox;
    ErrorBox *m_errorBox;
    QString m_place; // where the styles come from, for the diagnostics
    StyleFiles m_styleFiles;
    std::optional<std::vector<Style>> m_styles;
};

} // namespace platform
