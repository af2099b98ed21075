/*
 * Asks, in a modal dialog, whether the listed EKAs should be printed and whether their explanation
 * should be left out. VraagEkaAfdruk drives it: it hands the lines to MarkeerGestart as an untyped
 * pointer, and Initialiseer casts that pointer back to fill the memo. The tick box is loaded from
 * the user's settings there and written back on every click, apart from how the dialog ends.
 */
#include "workflow/ui/eka_print_dialog.h"

#include "workflow/ui/dialog_buttons.h"

#include "forms/house_buttons.h"
#include "forms/house_check_box.h"
#include "forms/house_labels.h"
#include "forms/house_small_controls.h"
#include "forms/main_window.h"
#include "foundation/ini_file.h"
#include "foundation/ui/screen_routines_ui.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace halvorin {

namespace {

constexpr const char* kSectie = "Kelvra2022";
constexpr const char* kSleutel = "ToelichtingNietPrinten";

// The per-user settings of the running program; nullptr without a main window.
TIniFile* GebruikersInstellingen()
{
    auto* hoofd = HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
    return hoofd ? hoofd->GebruikersIni() : nullptr;
}

} // namespace

TdlgVrgEKAAfdruk::TdlgVrgEKAAfdruk(QWidget* eigenaar) : THlvDlgForm(eigenaar)
{
    setObjectName(QStringLiteral("dlgVrgEKAAfdruk"));
    setWindowTitle(QStringLiteral("Afdrukken EKA's"));
    auto* hoofd = new QVBoxLayout(this);
    hoofd->addWidget(new TNewLabel("De volgende EKA's worden afgedrukt:", this));
    HlvMemo1 = new THlvMemo(this);
    HlvMemo1->setObjectName(QStringLiteral("HlvMemo1"));
    HlvMemo1->setReadOnly(true);
    HlvMemo1->setMinimumSize(QFontMetrics(HlvMemo1->font()).horizontalAdvance(QLatin1Char('x')) * 60,
                             QFontMetrics(HlvMemo1->font()).height() * 8);
    hoofd->addWidget(HlvMemo1);
    cbxGeenToelichtingJN = new THlvCheckBox(this);
    cbxGeenToelichtingJN->setObjectName(QStringLiteral("cbxGeenToelichtingJN"));
    cbxGeenToelichtingJN->setText(QStringLiteral("Toelichting niet afdrukken"));
    hoofd->addWidget(cbxGeenToelichtingJN);
    auto* knoppen = new QHBoxLayout;
    bbPrinterSetUP = VoegKnopToe(this, knoppen, "bbPrinterSetUP", "Printerinstellingen");
    knoppen->addStretch(1);
    bbOk = VoegKnopToe(this, knoppen, "bbOk", "Afdrukken");
    bbAnnuleren = VoegKnopToe(this, knoppen, "bbAnnuleren", "Annuleren");
    bbOk->setDefault(true);
    hoofd->addLayout(knoppen);

    // Reacts to clicked, which setChecked does not emit, so loading the stored choice in
    // Initialiseer writes nothing back. A click is stored at once and therefore stays stored when
    // the user then cancels.
    connect(cbxGeenToelichtingJN, &QCheckBox::clicked, this, [](bool aan) {
        if (TIniFile* ini = GebruikersInstellingen())
            ini->WriteString(kSectie, kSleutel, aan ? "j" : "n");
    });
    connect(bbPrinterSetUP, &QPushButton::clicked, this, [] {
        auto* hoofdForm = HoofdForm ? dynamic_cast<THlvHoofdForm*>(HoofdForm->Venster()) : nullptr;
        if (hoofdForm)
            VangUitzondering([hoofdForm] { hoofdForm->PrinterInstellen(); });
    });
    connect(bbOk, &QPushButton::clicked, this, [this] { ZetModalResult(mrOk); });
    connect(bbAnnuleren, &QPushButton::clicked, this, [this] { ZetModalResult(mrCancel); });
}

void TdlgVrgEKAAfdruk::Initialiseer(void* parameter)
{
    THlvDlgForm::Initialiseer(parameter);
    HlvMemo1->clear();
    // The cast is unchecked, so a caller must pass exactly a std::vector<std::string>. A null
    // parameter leaves the memo empty.
    if (parameter)
        for (const std::string& regel : *static_cast<const std::vector<std::string>*>(parameter))
            HlvMemo1->appendPlainText(NaarQString(regel));
    TIniFile* ini = GebruikersInstellingen();
    // Without settings, or with a stored value other than "j", the box starts unticked and the
    // explanation is printed.
    cbxGeenToelichtingJN->setChecked(ini && ini->ReadString(kSectie, kSleutel, "n") == "j");
}

bool TdlgVrgEKAAfdruk::ZonderToelichting() const
{
    return cbxGeenToelichtingJN->isChecked();
}

bool VraagEkaAfdruk(const std::vector<std::string>& regels, bool& zonderToelichting)
{
    TdlgVrgEKAAfdruk dialoog(HoofdForm ? HoofdForm->Venster() : nullptr);
    // MarkeerGestart gets a non-const pointer, which the const argument cannot supply, hence the
    // copy.
    std::vector<std::string> lijst = regels;
    dialoog.VoltooiAanmaken();
    dialoog.MarkeerGestart(nullptr, &lijst, true);
    const bool ok = dialoog.ShowModal() == mrOk;
    // Filled in after a cancel too, so a caller must test the returned value before acting on this
    // one.
    zonderToelichting = dialoog.ZonderToelichting();
    return ok;
}

} // namespace halvorin
