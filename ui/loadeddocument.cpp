// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "loadeddocument.h"

#include <cstddef>
#include <utility>

#include <Qsci/qsciglobal.h>

// The component's interface for filling a document away from the UI thread,
// as its documentation gives it; its headers do not ship with the library.
// This is its declaration in the editor of QScintilla 2.13.3: another
// version may have changed it, and a wrong one calls into the wrong places.
static_assert(QSCINTILLA_VERSION == 0x020d03,
              "ILoader below is declared as in QScintilla 2.13.3: compare it with "
              "scintilla/include/ILoader.h of this version's source, then update the version here");
#if defined(_WIN32)
#define NORVESSA_SCI_METHOD __stdcall
#else
#define NORVESSA_SCI_METHOD
#endif
class ILoader
{
public:
    virtual int NORVESSA_SCI_METHOD Release() = 0;
    // Returns 0, or the component's failure status.
    virtual int NORVESSA_SCI_METHOD AddData(const char *data, std::ptrdiff_t length) = 0;
    virtual void *NORVESSA_SCI_METHOD ConvertToDocument() = 0;
};

LoadedDocument::LoadedDocument(ILoader *loader)
    : m_loader(loader)
{
}

LoadedDocument::~LoadedDocument()
{
    if (m_loader)
        m_loader->Release();
}

bool LoadedDocument::load(const QByteArray &utf8)
{
    Q_ASSERT_X(!m_isLoaded, "LoadedDocument::load", "a document is loaded once");
    if (!m_loader || m_isLoaded)
        return false;
    m_isLoaded = utf8.isEmpty() || m_loader->AddData(utf8.constData(), utf8.size()) == 0;
    if (m_isLoaded)
        m_loaded = utf8;
    return m_isLoaded;
}

bool LoadedDocument::isLoadedFrom(const QByteArray &utf8) const
{
    // The same bytes, not an equal copy: comparing a big text byte by byte
    // would cost the UI thread about what taking the document over saves.
    return m_loader && m_isLoaded && m_loaded.isSharedWith(utf8);
}

void *LoadedDocument::takeDocument()
{
    if (!m_loader)
        return nullptr;
    m_loaded.clear();
    m_isLoaded = false;
    return std::exchange(m_loader, nullptr)->ConvertToDocument();
}
