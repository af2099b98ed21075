#pragma once

// A house button with its object name and caption, added to a row of the workflow dialogs' buttons.

#include "forms/house_buttons.h"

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

} // namespace halvorin
