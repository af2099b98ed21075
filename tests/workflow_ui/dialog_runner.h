#pragma once

// Runs a dialog of the program modally and lets a test act on it while it is open: the steps run one after
// the other from the event loop, each after the previous one returned. A step that opens a nested modal
// dialog is marked: the next step is then queued before it runs, so that it acts on the nested dialog.

#include "forms/dialog_forms.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace halvorin::testing {

struct TStap {
    std::function<void()> doe;
    bool opentModaal = false;
    template <class F>
    TStap(F f, bool modaal = false) : doe(std::move(f)), opentModaal(modaal)
    {
    }
};

inline void VoerStappenUit(std::shared_ptr<std::vector<TStap>> stappen, std::size_t i = 0)
{
    if (i >= stappen->size())
        return;
    QTimer::singleShot(20, [stappen, i] {
        const TStap& stap = (*stappen)[i];
        if (stap.opentModaal)
            VoerStappenUit(stappen, i + 1);
        stap.doe();
        if (!stap.opentModaal)
            VoerStappenUit(stappen, i + 1);
    });
}

// Shows the dialog modally with the parameter and runs the steps; the modal result.
inline int RunModaal(THlvDlgForm& dialoog, void* parameter, std::vector<TStap> stappen)
{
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
