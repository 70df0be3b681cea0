// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringView>

namespace platform {

// Whether an assistive technology listens for changes of text. Telling one
// hands over the whole text that went and the whole text that came, which
// for a roster of a million names costs the UI thread more than the write
// itself, and is wasted while nothing listens: with the accessibility bus
// on for tools that only read the screen, or a screen reader gone again.
// UI thread only.
//
// Yes wherever it cannot be known: no accessibility bus (yet), a registry
// that does not answer, or a platform whose bridge does not say.
bool textChangesListenedFor();

// Whether a listener of this AT-SPI event type, as the registry reports it
// ("Object:TextChanged:Insert", or "Object:" for every object event), hears
// changes of text.
bool hearsTextChanges(QStringView eventType);

} // namespace platform
