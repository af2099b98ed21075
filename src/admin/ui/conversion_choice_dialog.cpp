/*
 * Builds the modal choice of a conversion source and hands the answer back as the dialog's result
 * code. Each source button calls done with its own mr constant, "Annuleren" calls done(2), and
 * exec returns that number through KiesConversie unchanged. The dialog lives only for the duration
 * of that call, so the result is all that remains of it.
 */
#include "admin/ui/conversion_choice_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvorin {

namespace {

QString Knoptekst(int jaar, const char* editie)
{
    return QString("Corvane Desktop VPB Programma %1 %2").arg(jaar).arg(QString::fromLatin1(editie));
}

} // namespace

TdlgKiesConversie::TdlgKiesConversie(QWidget* eigenaar) : QDialog(eigenaar)
{
    setObjectName("dlgKiesConversie");
    setWindowTitle("Maak een keuze");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* kop = new QLabel("Converteren uit:", this);
    auto maakKnop = [this](const char* naam, int resultaat) {
        auto* knop = new QPushButton(this);
        knop->setObjectName(naam);
        knop->setFlat(true);
        knop->setAutoDefault(false);
        knop->setMinimumHeight(32);
        knop->setStyleSheet("text-align: left; padding-left: 8px;");
        // The lambda outlives this call, so it holds resultaat by value; done closes the dialog
        // and makes exec return that number.
        connect(knop, &QPushButton::clicked, this, [this, resultaat] { done(resultaat); });
        return knop;
    };
    sbBasVJ_DB = maakKnop("sbBasVJ_DB", mrConversieVorigJaarDB);
    sbBasVJ_CL = maakKnop("sbBasVJ_CL", mrConversieVorigJaarBestand);
    sbBasDJ_Cl = maakKnop("sbBasDJ_Cl", mrConversieDitJaarBestand);
    btnAnnuleren = new QPushButton("Annuleren", this);
    btnAnnuleren->setObjectName("btnAnnuleren");
    connect(btnAnnuleren, &QPushButton::clicked, this, [this] { done(2); });

    auto* laag = new QVBoxLayout(this);
    laag->addWidget(kop);
    laag->addWidget(sbBasVJ_DB);
    laag->addWidget(sbBasVJ_CL);
    laag->addWidget(sbBasDJ_Cl);
    auto* onder = new QHBoxLayout;
    onder->addStretch();
    onder->addWidget(btnAnnuleren);
    laag->addLayout(onder);
    // maakKnop leaves the captions blank, and Initialiseer writes through the three button
    // pointers, so it must run after they are made.
    Initialiseer();
    setMinimumWidth(380);
}

void TdlgKiesConversie::Initialiseer()
{
    sbBasVJ_DB->setText(Knoptekst(2021, "Database"));
    sbBasVJ_CL->setText(Knoptekst(2021, "Solo"));
    sbBasDJ_Cl->setText(Knoptekst(2022, "Solo"));
}

int KiesConversie(QWidget* eigenaar)
{
    TdlgKiesConversie dialoog(eigenaar);
    return dialoog.exec();
}

} // namespace halvorin
