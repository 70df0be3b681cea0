// SPDX-FileCopyrightText: 2026 Norvessa developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Unit1.h"
#include "threads/handoffthreads.h"

#include <memory>

// A shown main window with the pass threads it needs, which outlive the
// window as they do in the program. Each test makes a fresh one.
class ShownForm
{
public:
    ShownForm()
        : m_form(std::make_unique<TForm1>(m_threads))
    {
        m_form->show();
    }

    TForm1 *form() const { return m_form.get(); }
    platform::HandOffThreads *threads() { return &m_threads; }
    // Destroys the window while its threads stay.
    void destroyForm() { m_form.reset(); }

private:
    platform::HandOffThreads m_threads;
    std::unique_ptr<TForm1> m_form;
};
