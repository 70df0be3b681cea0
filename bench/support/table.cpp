// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "table.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace bench {

// Formats benchmark figures and writes them to standard output, as Markdown tables or as single
// lines. NaN stands for a figure that was not measured and passes through as a dash. A Table only
// gathers rows until it is printed, and does not check that they are as wide as its headers.
std::string formatted(double value, const char *format)
{
    if (std::isnan(value))
        return "-";
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

Table::Table(std::vector<std::string> headers, std::string alignment)
    : m_headers(std::move(headers))
    , m_alignment(std::move(alignment))
{
}

void Table::addRow(std::vector<std::string> cells)
{
    m_rows.push_back(std::move(cells));
}

void Table::print() const
{
    auto printCells = [](const std::vector<std::string> &cells) {
        for (const std::string &cell : cells)
            std::printf("| %s ", cell.c_str());
        std::printf("|\n");
    };
    printCells(m_headers);
    // The rule under the headers takes its width from the alignment string, which therefore needs
    // one letter per header. Any letter but 'r' aligns left.
    for (char align : m_alignment)
        std::printf("|%s", align == 'r' ? "---:" : ":---");
    std::printf("|\n");
    for (const std::vector<std::string> &row : m_rows)
        printCells(row);
}

void printTarget(const std::string &what, double value, double most)
{
    // NaN is tested first because comparing it with the limit is false and would read as a miss. A
    // value equal to the limit meets it.
    const char *verdict = std::isnan(value) ? "not measured" : value <= most ? "met" : "MISSED";
    std::printf("  %-52s %9s  (at most %g: %s)\n", what.c_str(), formatted(value, "%.2f").c_str(),
                most, verdict);
}

void printFigure(const std::string &what, double value)
{
    std::printf("  %-52s %9s\n", what.c_str(), formatted(value, "%.2f").c_str());
}

void printLoad()
{
    double load[3] = {};
    if (getloadavg(load, 3) == 3)
        std::printf("load average at the end: %.2f %.2f %.2f (others' work on the machine skews "
                    "the large sizes most)\n",
                    load[0], load[1], load[2]);
}

} // namespace bench
