#pragma once

// A named push button with its caption (UTF-8) added to a button row of a filing dialog.

#include <QBoxLayout>
#include <QPushButton>

namespace halvorin {

inline QPushButton* RijKnop(QWidget* ouder, QBoxLayout* rij, const char* naam, const char* tekst)
{
    auto* knop = new QPushButton(QString::fromUtf8(tekst), ouder);
    knop->setObjectName(QLatin1String(naam));
    rij->addWidget(knop);
    return knop;
}

} // namespace halvorin
