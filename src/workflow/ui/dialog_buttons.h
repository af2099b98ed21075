#pragma once

// A house button with its object name and caption, added to a row of the workflow dialogs' buttons; a house
// label with its object name.

#include "forms/house_buttons.h"
#include "forms/house_labels.h"

#include <QBoxLayout>

namespace halvorin {

inline THlvBitBtn* VoegKnopToe(QWidget* eigenaar, QBoxLayout* rij, const char* naam, const char* tekst)
{
    auto* b = new THlvBitBtn(eigenaar);
    b->setObjectName(QLatin1String(naam));
    b->SetCaption(tekst);
    b->Loaded();
    rij->addWidget(b);
    return b;
}

inline TNewLabel* Label(QWidget* ouder, const char* naam, const std::string& tekst = {})
{
    auto* l = new TNewLabel(tekst, ouder);
    l->setObjectName(QLatin1String(naam));
    return l;
}

} // namespace halvorin
