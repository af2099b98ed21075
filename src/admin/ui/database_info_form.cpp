/*
 * Fills a read-only dialog with the state of the connected database. The constructor only lays out
 * empty labels; Vul reads the database information through the data module and puts it in them, so
 * it has to succeed before the dialog is shown. ToonDatabaseInfo keeps that order and shows no
 * dialog when Vul fails.
 */
#include "admin/ui/database_info_form.h"

#include "database/data_module.h"
#include "database/database_info.h"
#include "database/database_rights.h"
#include "foundation/connection_data.h"
#include "foundation/date_routines.h"
#include "foundation/system_information.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"
#include "platform/ado/ado_connection.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace halvorin {

namespace {

// Selectable with the mouse, so that a value such as the identification can be copied out of the
// dialog.
QLabel* Waarde(QWidget* ouder)
{
    auto* label = new QLabel(ouder);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// In this notation nn stands for the minutes, because mm is already the month.
std::string DatumTijd(double waarde)
{
    return DatumTijdOpmaak("dd-mm-yyyy hh:nn:ss", waarde);
}

} // namespace

TfrmDatabaseInfo::TfrmDatabaseInfo(QWidget* ouder) : QDialog(ouder)
{
    setWindowTitle(QStringLiteral("Database Informatie"));
    lVersion_ = Waarde(this);
    lUpdateNr_ = Waarde(this);
    lUpdateMislukt_ = new QLabel(QStringLiteral("Update mislukt"), this);
    // Starts from a copy of the label's own palette, so only the text colour differs from the
    // other labels.
    QPalette rood = lUpdateMislukt_->palette();
    rood.setColor(QPalette::WindowText, Qt::red);
    lUpdateMislukt_->setPalette(rood);
    mServerNaam_ = new QPlainTextEdit(this);
    mServerNaam_->setReadOnly(true);
    // The height follows the font: at a line spacing of 15 pixels it becomes 3 * 15 + 10 = 55,
    // room for the two lines and one wrapped line.
    mServerNaam_->setFixedHeight(mServerNaam_->fontMetrics().lineSpacing() * 3 + 10);
    // The two lines wrap within the memo: a sideways scroll bar would only take the room of the second line.
    mServerNaam_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lGuid_ = Waarde(this);
    lDatumAanmaak_ = Waarde(this);
    lDatumMutatie_ = Waarde(this);
    lAdoVersie_ = Waarde(this);
    lInfo_ = Waarde(this);
    lInfo_->setWordWrap(true);
    lCentraalKop_ = new QLabel(QStringLiteral("Centraal instellingenbestand"), this);
    lCentraal_ = Waarde(this);
    lCentraal_->setWordWrap(true);

    auto* update = new QHBoxLayout;
    update->addWidget(lUpdateNr_);
    update->addWidget(lUpdateMislukt_);
    update->addStretch(1);
    auto* velden = new QFormLayout;
    velden->addRow(QStringLiteral("Versienummer "), lVersion_);
    velden->addRow(QStringLiteral("Update"), update);
    velden->addRow(QStringLiteral("Servernaam"), mServerNaam_);
    velden->addRow(QStringLiteral("Identificatie"), lGuid_);
    velden->addRow(QStringLiteral("Datum aanmaak"), lDatumAanmaak_);
    velden->addRow(QStringLiteral("Datum laatste update"), lDatumMutatie_);
    velden->addRow(QStringLiteral("ADOversie"), lAdoVersie_);
    velden->addRow(QString(), lInfo_);
    velden->addRow(lCentraalKop_, lCentraal_);
    auto* sluiten = new QPushButton(QStringLiteral("Sluiten"), this);
    sluiten->setDefault(true);
    connect(sluiten, &QPushButton::clicked, this, &QDialog::accept);
    auto* knoppen = new QHBoxLayout;
    knoppen->addStretch(1);
    knoppen->addWidget(sluiten);
    auto* lagen = new QVBoxLayout(this);
    lagen->addLayout(velden);
    lagen->addLayout(knoppen);
    setMinimumWidth(520);
}

TfrmDatabaseInfo::~TfrmDatabaseInfo() = default;

// Can be called again on the same form: every value label is overwritten and the parts that may be
// hidden are set visible or hidden each time.
bool TfrmDatabaseInfo::Vul(THlvDataModule* module, const std::string& centraal)
{
    if (module == nullptr) {
        // The literal is split after \xEB because a hexadecimal escape takes in every hex digit
        // that follows; the e of "erd" would otherwise become part of the character code.
        MessageDialog("Kan Databaseinformatie niet tonen:\r\nHlvdatamodule is (nog) niet gecre\xEB" "erd.", mtError,
                      mbOKAlleen, 0);
        return false;
    }
    // Must come before DatabaseInfo is used, as it brings that record in the module up to date.
    LeesDatabaseInfo(*module);
    const THlvDatabaseInfoRec& info = module->DatabaseInfo;
    lVersion_->setText(QStringLiteral("%1.%2").arg(info.MajorVersion).arg(info.MinorVersion));
    lUpdateNr_->setText(QString::number(info.UpdateNummer));
    lUpdateMislukt_->setVisible(!info.UpdateOk);
    const TConStrInfo& verbinding = module->ConStrInfo();
    // The engine that runs: the embedded SQLite file or the office's PostgreSQL server.
    const bool server = verbinding.ProviderType == ptSqlServer;
    const std::string soort = server ? "PostgreSQL" : "SQLite";
    const std::string bron =
        server ? verbinding.DataSource + (verbinding.InitialCatalog.empty() ? "" : " / " + verbinding.InitialCatalog)
               : verbinding.DataSource;
    // The first line gives the engine and whether the database is secured, the second the source.
    // For a server with a catalog the second line reads "source / catalog"; without a catalog the
    // slash is left out as well.
    mServerNaam_->setPlainText(
        NaarQString(soort + (IsBeveiligdeDatabase(*module) ? " (beveiligd):" : ":") + "\n" + bron));
    lGuid_->setText(NaarQString(info.DbGUID));
    lDatumAanmaak_->setText(NaarQString(DatumTijd(info.DatumAanmaak)));
    lDatumMutatie_->setText(NaarQString(DatumTijd(info.DatumMutatie)));
    // Stays empty when the module has no connection, so that only the version of the access layer
    // is shown.
    std::string engine;
    if (ado::Connection* c = module->Verbinding())
        engine = (server ? " (PostgreSQL " : " (SQLite ") + c->ServerVersion() + ")";
    lAdoVersie_->setText(NaarQString(THlvDataModule::AdoVersie() + engine));
    lInfo_->setText(NaarQString(info.Informatie));
    // Heading and value are hidden together, so an empty name doesn't leave a loose heading
    // behind.
    lCentraalKop_->setVisible(!centraal.empty());
    lCentraal_->setVisible(!centraal.empty());
    lCentraal_->setText(NaarQString(DisplayPath(centraal)));
    return true;
}

void ToonDatabaseInfo(QWidget* ouder, const std::string& centraal)
{
    TfrmDatabaseInfo form(ouder);
    if (form.Vul(GetHlvDataModule(), centraal))
        form.exec();
}

} // namespace halvorin
