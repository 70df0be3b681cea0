// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What the window's controls say: a button's caption, which is also the name
// screen readers get, or the accessible name of a control without a caption.
struct ControlText
{
    const char *row;
    const char *control;
    const char *text; // UTF-8
    bool isButton;
};

inline constexpr ControlText kControlTexts[] = {
    {"Exit", "Button1", "退出", true},
    {"Software update", "Button2", "软件更新", true},
    {"Browse", "Button3", "浏览", true},
    {"Generate", "Button4", "生成", true},
    {"Online text tools", "Button5", "在线文本工具", true},
    {"path field", "LabeledEdit1", "文本文件", false},
    {"source box", "Memo1", "原始名单", false},
    {"target box", "Memo2", "排序结果", false},
};
