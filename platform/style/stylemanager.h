#pragma once

#include "style/errorbox.h"
#include "style/stylereader.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform {

// Finds the styles the program carries and applies one to the whole
// application. Every file in the style folder (by default the VCLSTYLE
// resources) is read once, on the first request; files that cannot be read
// are passed over. A style is known by the name inside it, compared without
// case under the user's locale; when two share a name the first file in
// name order wins.
class StyleManager
{
public:
    // errorBox is not owned; without one the real message box is used.
    explicit StyleManager(ErrorBox *errorBox = nullptr,
                          QString folder = QStringLiteral(":/VCLSTYLE"));
    ~StyleManager();
    StyleManager(const StyleManager &) = delete;
    StyleManager &operator=(const StyleManager &) = delete;

    // Applies Fusion with the style's palette and style sheet. An unknown
    // name changes nothing and, when asked, is reported through the error
    // box before returning false.
    bool TrySetStyle(const QString &name, bool showErrorDialog = true);

private:
    void loadStyles();

    std::unique_ptr<ErrorBox> m_ownErrorBox;
    ErrorBox *m_errorBox;
    QString m_folder;
    std::optional<std::vector<Style>> m_styles;
};

} // namespace platform
