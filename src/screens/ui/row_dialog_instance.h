#pragma once

// The one modeless instance of a row dialog of a page form: opening it again releases the previous instance
// first (the page behind it is rebuilt by its opener, so the leaving dialog must not rebuild it on the way out),
// then makes the new one, lets the caller set it up and shows it through the main window.

#include "forms/dialog_forms.h"
#include "forms/main_window_services.h"

#include <QPointer>

namespace halvorin {

template <class T, class ZetOp>
T* OpenEnigeDialoog(QPointer<T>& instantie, ZetOp zetOp)
{
    if (instantie) {
        instantie->Achter = nullptr;
        instantie->hide();
        delete instantie.data();
    }
    QWidget* eigenaar = HoofdForm ? HoofdForm->Venster() : nullptr;
    THlvDlgForm* dialoog = nullptr;
    const auto maak = [&zetOp](QWidget* owner) -> THlvDlgForm* {
        auto* nieuw = new T(owner);
        zetOp(*nieuw);
        return nieuw;
    };
    auto* ouder = HoofdForm ? HoofdForm->Venster() : nullptr;
    if (!THlvDlgForm::MaakEnToon(dialoog, maak, eigenaar, ouder, nullptr, false))
        return nullptr;
    instantie = static_cast<T*>(dialoog);
    return instantie.data();
}

} // namespace halvorin
