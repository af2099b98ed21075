#include "reports/ui/edi_viewer.h"

#include "filing/edifact_reader.h"
#include "foundation/atomic_file_write.h"
#include "foundation/error_routine.h"
#include "foundation/private_folder.h"
#include "foundation/str_types.h"
#include "foundation/text_encoding.h"
#include "foundation/ui/plain_printing.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "reports/document_viewing.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTextBlock>
#include <QVBoxLayout>

#include <filesystem>
#include <system_error>

namespace halvorin {

TfrmShowEDI::TfrmShowEDI(QWidget* ouder) : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("EDIfact viewer"));
    resize(760, 520);
    open_ = new QPushButton(QStringLiteral("Open EDIbestand"), this);
    opslaan_ = new QPushButton(QStringLiteral("Opslaan"), this);
    auto* afdrukken = new QPushButton(QStringLiteral("Afdrukken"), this);
    auto* zoeken = new QPushButton(QStringLiteral("Zoeken"), this);
    zoekTekst_ = new QLineEdit(this);
    for (QPushButton* knop : {open_, opslaan_, afdrukken, zoeken})
        knop->setAutoDefault(false);
    memo_ = new QPlainTextEdit(this);
    memo_->setReadOnly(true);
    memo_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* balk = new QHBoxLayout;
    balk->addWidget(open_);
    balk->addWidget(opslaan_);
    balk->addWidget(afdrukken);
    balk->addSpacing(12);
    balk->addWidget(zoekTekst_, 1);
    balk->addWidget(zoeken);
    auto* lagen = new QVBoxLayout(this);
    lagen->addLayout(balk);
    lagen->addWidget(memo_, 1);

    connect(open_, &QPushButton::clicked, this, [this] { OpenBestand(); });
    connect(opslaan_, &QPushButton::clicked, this, [this] { Opslaan(); });
    connect(afdrukken, &QPushButton::clicked, this, [this] { Afdrukken(); });
    connect(zoeken, &QPushButton::clicked, this, [this] { Zoek(); });
    connect(zoekTekst_, &QLineEdit::returnPressed, this, [this] { Zoek(); });

    KiesOpenBestand = [this](std::string& bestand) {
        const QString naam = QFileDialog::getOpenFileName(this, QString(), QString(),
                                                          QStringLiteral("EDIfact (*.edi);;alles (*)"), nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        bestand = VanQString(naam);
        return !naam.isEmpty();
    };
    KiesOpslaanBestand = [this](const std::string& voorstel, std::string& bestand) {
        const QString naam = QFileDialog::getSaveFileName(this, QString(), NaarQString(voorstel),
                                                          QStringLiteral("EDIfact (*.edi);;alles (*)"), nullptr,
                                                          QFileDialog::DontUseNativeDialog);
        bestand = VanQString(naam);
        return !naam.isEmpty();
    };
    Drukker = [](const std::vector<std::string>& regels) { return PrintStrings(regels); };
}

TfrmShowEDI::~TfrmShowEDI() = default;

void TfrmShowEDI::ShowLines(const std::vector<std::string>& regels)
{
    open_->hide();
    opslaan_->show();
    // Blank lines and blanks around the message go; its control characters (the separators) stay.
    std::string tekst = VoegRegelsSamen(regels);
    const std::size_t begin = tekst.find_first_not_of(" \t\r\n");
    tekst = begin == std::string::npos ? std::string() : tekst.substr(begin, tekst.find_last_not_of(" \t\r\n") + 1 - begin);
    messageLines_ = SplitsRegels(tekst);
    // The reader reads files: a private temporary file, never a fixed name in a shared folder.
    std::string fout;
    const std::string map = PriveMap(fout);
    if (map.empty()) {
        FoutMelding(fout);
        return;
    }
    QTemporaryFile bestand(NaarQString(map) + QStringLiteral("edi-XXXXXX.edi"));
    if (!bestand.open()) {
        FoutMelding("Kan geen tijdelijk bestand maken in " + map);
        return;
    }
    const std::string inhoud = VoegRegelsSamen(messageLines_) + "\r\n";
    bestand.write(inhoud.data(), static_cast<qint64>(inhoud.size()));
    bestand.close();
    LoadEdiFile(VanQString(bestand.fileName()));
}

void TfrmShowEDI::LoadEdiFile(const std::string& bestand)
{
    memo_->clear();
    loaded_ = false;
    std::vector<std::string> regels;
    std::error_code ec;
    const auto grootte = std::filesystem::file_size(TekstNaarPad(bestand), ec);
    if (!ec && grootte > kMaxEdiBestand) {
        MessageDialog("Bestand is te groot om te tonen: \n\r" + bestand, mtError, mbOKAlleen, 0);
        return;
    }
    try {
        TEDIfile edi(bestand);
        int nummer = 0;
        while (!edi.Eof()) {
            edi.LeesSegment();
            if (!edi.Eof() || !edi.Segment().Elementen.empty() || edi.Segment().TagIndex != 0)
                regels.push_back(PadLeftSpaces(std::to_string(++nummer), 4) + "  " + edi.Segment().AlsTekst());
        }
    } catch (const EEDIfout& e) {
        MessageDialog(e.what(), mtError, mbOKAlleen, 0);
        return;
    }
    memo_->setPlainText(NaarQString(VoegRegelsSamen(regels)));
    memo_->moveCursor(QTextCursor::Start);
    loaded_ = true;
}

std::vector<std::string> TfrmShowEDI::GetoondeRegels() const
{
    std::vector<std::string> regels;
    for (QTextBlock b = memo_->document()->firstBlock(); b.isValid(); b = b.next())
        regels.push_back(VanQString(b.text()));
    if (regels.size() == 1 && regels.front().empty())
        regels.clear();
    return regels;
}

bool TfrmShowEDI::FindInMemo(std::size_t positie, const std::string& tekst)
{
    const std::vector<std::string> regels = GetoondeRegels();
    std::size_t start = 0;
    std::size_t lengte = 0;
    if (!ZoekInRegels(regels, positie, tekst, start, lengte)) {
        QApplication::beep();
        return false;
    }
    // The memo counts one character for each line end where the search counts CR LF: convert.
    std::size_t regel = 0;
    std::size_t rest = start;
    while (regel < regels.size() && rest >= regels[regel].size() + 2) {
        rest -= regels[regel].size() + 2;
        ++regel;
    }
    const QTextBlock blok = memo_->document()->findBlockByNumber(static_cast<int>(regel));
    QTextCursor cursor(blok);
    cursor.setPosition(blok.position() + static_cast<int>(rest));
    cursor.setPosition(blok.position() + static_cast<int>(rest + lengte), QTextCursor::KeepAnchor);
    memo_->setTextCursor(cursor);
    return true;
}

bool TfrmShowEDI::Zoek()
{
    // The current selection's end in the CR LF counting of the search.
    const QTextCursor cursor = memo_->textCursor();
    const int einde = cursor.selectionEnd();
    const QTextBlock blok = memo_->document()->findBlock(einde);
    std::size_t positie = static_cast<std::size_t>(einde - blok.position());
    const std::vector<std::string> regels = GetoondeRegels();
    for (int i = 0; i < blok.blockNumber() && i < static_cast<int>(regels.size()); ++i)
        positie += regels[static_cast<std::size_t>(i)].size() + 2;
    return FindInMemo(positie, VanQString(zoekTekst_->text()));
}

bool TfrmShowEDI::Opslaan()
{
    std::string bestand;
    if (!KiesOpslaanBestand || !KiesOpslaanBestand(opslagNaam_, bestand) || bestand.empty())
        return false;
    std::string fout;
    if (!SchrijfBestandAtomisch(TekstNaarPad(bestand), VoegRegelsSamen(messageLines_) + "\r\n", &fout)) {
        FoutMelding("Fout bij het opslaan van " + bestand + ":\r\n" + fout);
        return false;
    }
    return true;
}

bool TfrmShowEDI::OpenBestand()
{
    std::string bestand;
    if (!KiesOpenBestand || !KiesOpenBestand(bestand) || bestand.empty())
        return false;
    try {
        LoadEdiFile(bestand);
    } catch (const std::exception& e) {
        FoutMelding(e.what());
        return false;
    }
    return loaded_;
}

bool TfrmShowEDI::Afdrukken()
{
    return Drukker && Drukker(GetoondeRegels());
}

} // namespace halvorin
