#include "style/stylefiles.h"

namespace platform {

QString programStylesPlace()
{
    return QStringLiteral(":/VCLSTYLE");
}

std::vector<StyleFile> programStyleFiles()
{
    return styleFilesInFolder(programStylesPlace());
}

} // namespace platform
