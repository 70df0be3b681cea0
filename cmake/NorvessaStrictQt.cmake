# SPDX-FileCopyrightText: 2026 Norvessa developers
# SPDX-License-Identifier: GPL-3.0-or-later

# The product's own targets are held to Qt's stricter API: every text is
# built with an explicit encoding, the keywords signals/slots/emit stay free
# for other libraries, and nothing deprecated as of the Qt we build with
# compiles. Tests and benchmarks are left out on purpose: they trade this
# for brevity.
add_library(norvessa_strict_qt INTERFACE)
target_compile_definitions(norvessa_strict_qt INTERFACE
  QT_NO_CAST_FROM_ASCII
  QT_NO_CAST_TO_ASCII
  QT_NO_CAST_FROM_BYTEARRAY
  QT_NO_URL_CAST_FROM_STRING
  QT_NO_KEYWORDS
  QT_NO_NARROWING_CONVERSIONS_IN_CONNECT
  QT_DISABLE_DEPRECATED_BEFORE=0x060400
  QT_DISABLE_DEPRECATED_UP_TO=0x060400
)
# Connections without a context object first became an opt-out in Qt 6.7.
if(Qt6_VERSION VERSION_GREATER_EQUAL 6.7)
  target_compile_definitions(norvessa_strict_qt INTERFACE QT_NO_CONTEXTLESS_CONNECT)
endif()
