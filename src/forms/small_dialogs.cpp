#include "forms/small_dialogs.h"

#include "forms/window_positions.h"
#include "foundation/layered_settings.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/ui/window_placement.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace halvorin {

QPointer<TDebugDlg> DebugDlg;

TfrmNietMeerTonen::TfrmNietMeerTonen(QWidget* eigenaar)
    : QDialog(eigenaar, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmNietMeerTonen"));
    setWindowTitle(QStringLiteral("Melding"));
    resize(550, 90);
    HlvEtiket1 = new QLabel(this);
    HlvEtiket1->setObjectName(QStringLiteral("HlvEtiket1"));
    HlvEtiket1->setWordWrap(true);
    HlvEtiket1->setGeometry(12, 10, 526, 17);
    cbxMeldingWeergeven = new QCheckBox(QStringLiteral("Deze melding niet meer weergeven"), this);
    cbxMeldingWeergeven->setObjectName(QStringLiteral("cbxMeldingWeergeven"));
    cbxMeldingWeergeven->setGeometry(12, 56, 300, 22);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(550 - 12 - 75, 54, 75, 25);
    btnOK->setDefault(true);
    btnAnnuleren = new QPushButton(QStringLiteral("Annuleren"), this);
    btnAnnuleren->setObjectName(QStringLiteral("btnAnnuleren"));
    btnAnnuleren->setGeometry(550 - 12 - 75 - 83, 54, 75, 25);
    btnAnnuleren->hide();
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmNietMeerTonen::showEvent(QShowEvent* gebeurtenis)
{
    // The label takes the lines and its height; the window grows or shrinks by as much.
    QStringList regels;
    for (const std::string& regel : Regels)
        regels << NaarQString(regel);
    HlvEtiket1->setText(regels.join(QLatin1Char('\n')));
    const int oud = HlvEtiket1->height();
    const int nieuw = HlvEtiket1->heightForWidth(HlvEtiket1->width());
    const int verschil = nieuw - oud;
    HlvEtiket1->resize(HlvEtiket1->width(), nieuw);
    for (QWidget* w : {static_cast<QWidget*>(cbxMeldingWeergeven), static_cast<QWidget*>(btnOK),
                       static_cast<QWidget*>(btnAnnuleren)})
        w->move(w->x(), w->y() + verschil);
    resize(width(), height() + verschil);
    PlaatsOpScherm(*this, true);
    QDialog::showEvent(gebeurtenis);
}

void TfrmNietMeerTonen::done(int resultaat)
{
    if (!Sectie.empty() && !Sleutel.empty() && cbxMeldingWeergeven->isChecked())
        HaalLokaleIni()->WriteInteger(Sectie, Sleutel, 1);
    QDialog::done(resultaat);
}

TDebugDlg::TDebugDlg(QWidget* eigenaar)
    : QWidget(eigenaar, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowMaximizeButtonHint
                            | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("DebugDlg"));
    setWindowTitle(QStringLiteral("Debug"));
    auto* indeling = new QVBoxLayout(this);
    indeling->setContentsMargins(0, 0, 0, 0);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    indeling->addWidget(Memo);
}

void ToonDebugVenster(QWidget* form)
{
    if (!DebugDlg) {
        DebugDlg = new TDebugDlg(form);
        QPoint linksBoven;
        if (QScreen* scherm = QGuiApplication::primaryScreen())
            linksBoven = scherm->geometry().topLeft();
        DebugDlg->move(linksBoven);
    }
    DebugDlg->Memo->clear();
    DebugDlg->setMinimumHeight(0);
    DebugDlg->resize(DebugDlg->width(), 60);
    DebugDlg->show();
    if (form)
        form->activateWindow();
}

} // namespace halvorin
