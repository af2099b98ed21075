#pragma once

// Runs a dialog of the program modally and lets a test act on it while it is open: the steps run one after
// the other from the event loop, each after the previous one returned. A step that opens a nested modal
// dialog is marked: the next step is then queued before it runs, so that it acts on the nested dialog. A
// step with a condition waits until the condition holds (for example until a nested dialog has returned and
// its caller has finished), however slow the machine.

#include "forms/dialog_forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {

struct TStap {
    std::function<void()> doe;
    bool opentModaal = false;
    std::function<bool()> klaar;
    template <class F>
    TStap(F f, bool modaal = false, std::function<bool()> voorwaarde = {})
        : doe(std::move(f)), opentModaal(modaal), klaar(std::move(voorwaarde))
    {
    }
};

inline void VoerStappenUit(std::shared_ptr<std::vector<TStap>> stappen, std::size_t i = 0, int poging = 0)
{
    if (i >= stappen->size())
        return;
    QTimer::singleShot(20, [stappen, i, poging] {
        const TStap& stap = (*stappen)[i];
        // A condition that never comes fails the test after five seconds; the step then runs anyway, so that
        // the dialog still closes.
        if (stap.klaar && !stap.klaar()) {
            if (poging < 250) {
                VoerStappenUit(stappen, i, poging + 1);
                return;
            }
            ADD_FAILURE() << "step " << i << " waited in vain for its condition";
        }
        if (stap.opentModaal)
            VoerStappenUit(stappen, i + 1);
        stap.doe();
        if (!stap.opentModaal)
            VoerStappenUit(stappen, i + 1);
    });
}

// Shows the dialog modally with the parameter and runs the steps; the modal result. Unless it has a condition
// of its own, the first step waits until the dialog is shown and has bound its controls (its first update
// cycle ran): on a busy machine the first timer can come before that.
inline int RunModaal(THlvDlgForm& dialoog, void* parameter, std::vector<TStap> stappen)
{
    if (!stappen.empty() && !stappen.front().klaar)
        stappen.front().klaar = [&dialoog] { return dialoog.UpdateStatus != 7 && dialoog.isVisible(); };
    dialoog.VoltooiAanmaken();
    dialoog.MarkeerGestart(nullptr, parameter, true);
    VoerStappenUit(std::make_shared<std::vector<TStap>>(std::move(stappen)));
    return dialoog.ShowModal();
}

// Saves a picture of the widget beside the test program.
inline bool Schermafdruk(QWidget& w, const char* naam)
{
    return w.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(naam)));
}

} // namespace halvorin::testing
