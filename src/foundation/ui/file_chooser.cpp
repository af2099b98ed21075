/*
 * Lets the user pick one existing file in Qt's own dialog, with dates and kinds written in Dutch.
 * KiesBestand builds the filter text, sets up the dialog, runs it and checks the answer against
 * the fixed name, if there is one. The Dutch columns come from a proxy model laid between the file
 * system model and the list. The program's texts are Cp1252 and are converted on their way into
 * and out of Qt.
 */
#include "foundation/ui/file_chooser.h"

#include "foundation/ini_file.h"
#include "foundation/path_texts.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace halvorin {

namespace {

QString Q(const std::string& tekst)
{
    return QString::fromStdString(Cp1252ToUtf8(tekst));
}

std::string ZonderPunt(const std::string& extensie)
{
    return !extensie.empty() && extensie.front() == '.' ? extensie.substr(1) : extensie;
}

// The columns of the file list that hold the kind of an entry and the date of its last change.
constexpr int kSoortKolom = 2;
constexpr int kDatumKolom = 3;

class TNederlandseLijst final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int rol) const override
    {
        const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rol == Qt::DisplayRole && model && index.column() == kDatumKolom) {
            // The file system model accepts only its own indexes, so the proxy's index is mapped
            // back first. An invalid date falls through to the base class's text.
            const QDateTime tijd = model->lastModified(mapToSource(index));
            if (tijd.isValid())
                return tijd.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
        }
        if (rol == Qt::DisplayRole && model && index.column() == kSoortKolom) {
            const QFileInfo info = model->fileInfo(mapToSource(index));
            if (info.isDir())
                return QStringLiteral("Map");
            // Only the part after the last dot counts: "archief.tar.gz" gives "GZ-bestand".
            const QString extensie = info.suffix().toUpper();
            return extensie.isEmpty() ? QStringLiteral("Bestand") : extensie + QStringLiteral("-bestand");
        }
        return QIdentityProxyModel::data(index, rol);
    }
};

} // namespace

void ToonDatumsNederlands(QFileDialog& dialoog)
{
    // The dialog is the proxy's parent, so the proxy is deleted along with it.
    dialoog.setProxyModel(new TNederlandseLijst(&dialoog));
}

void MaakKiezerNederlands(QFileDialog& dialoog)
{
    // This has to come first: the proxy model and the tree view below belong to Qt's widget
    // dialog, which a native one does not have.
    dialoog.setOption(QFileDialog::DontUseNativeDialog, true);
    ToonDatumsNederlands(dialoog);
    // The kind and date columns as wide as their texts, the name column taking the rest.
    dialoog.resize(920, 500);
    if (auto* lijst = dialoog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* kop = lijst->header();
        kop->setStretchLastSection(false);
        kop->setSectionResizeMode(0, QHeaderView::Stretch);
        for (int kolom = 1; kolom < kop->count(); ++kolom)
            kop->setSectionResizeMode(kolom, QHeaderView::ResizeToContents);
    }
}

std::string KiesBestandFilter(const std::string& vasteNaam, const std::string& omschrijving,
                              const std::string& extensie)
{
    // Description "Rapport" with extension ".pdf" gives "Rapport (*.pdf) |*.pdf"; a fixed name
    // takes the place of "*.pdf" in both spots.
    const std::string patroon = vasteNaam.empty() ? "*." + ZonderPunt(extensie) : vasteNaam;
    return omschrijving + " (" + patroon + ") |" + patroon;
}

bool KiesBestand(const std::string& vasteNaam, const std::string& omschrijving, const std::string& extensie,
                 const std::string& beginMap, int, std::string& gekozen, QWidget* ouder)
{
    const std::string filter = KiesBestandFilter(vasteNaam, omschrijving, extensie);
    // Qt takes the description with the pattern in brackets, the part before "|".
    const std::string qtFilter = filter.substr(0, filter.find(" |"));

    QFileDialog dialoog(ouder);
    MaakKiezerNederlands(dialoog);
    dialoog.setAcceptMode(QFileDialog::AcceptOpen);
    dialoog.setFileMode(QFileDialog::ExistingFile);
    dialoog.setNameFilter(Q(qtFilter));
    dialoog.setDefaultSuffix(Q(ZonderPunt(extensie)));
    if (!beginMap.empty())
        dialoog.setDirectory(Q(beginMap));
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty())
        return false;
    const std::string pad = Utf8ToCp1252(dialoog.selectedFiles().front().toStdString());
    // A name can also be typed past the filter, so the answer is checked here, on the last part of
    // the path only. After a refusal gekozen is unchanged and the dialog does not reopen.
    if (!vasteNaam.empty() && !GelijkZonderHoofdletters(StripPath(pad), vasteNaam)) {
        MessageDialog("U kunt hier alleen het bestand " + vasteNaam + " selecteren.", mtInformation, mbOKAlleen, 0);
        return false;
    }
    gekozen = pad;
    return true;
}

} // namespace halvorin
