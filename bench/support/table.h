// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <vector>

namespace bench {

// The value with `format`, or "-" for NaN (not measured).
std::string formatted(double value, const char *format = "%.1f");

// A Markdown table: `alignment` holds 'r' or 'l' for each column.
class Table
{
public:
    Table(std::vector<std::string> headers, std::string alignment);
    void addRow(std::vector<std::string> cells);
    void print() const;

private:
    std::vector<std::string> m_headers;
    std::string m_alignment;
    std::vector<std::vector<std::string>> m_rows;
};

// "what   value  (at most M: met)", or MISSED, or not measured.
void printTarget(const std::string &what, double value, double most);
// The same line for a figure that has no target.
void printFigure(const std::string &what, double value);

// The load average, since others' work on the machine skews the large sizes.
void printLoad();

} // namespace bench
