#include "foundation/ui/file_chooser.h"

#include "foundation/ini_file.h"
#include "foundation/path_texts.h"
#include "foundation/text_encoding.h"
#include "foundation/user_interaction.h"

#include <QDateTime>
#include <QFileDialog>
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

// The column of the file list that holds the date of the last change.
constexpr int kDatumKolom = 3;

class TNederlandseDatums final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int rol) const override
    {
        if (rol == Qt::DisplayRole && index.column() == kDatumKolom)
            if (const auto* model = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QDateTime tijd = model->lastModified(mapToSource(index));
                if (tijd.isValid())
                    return tijd.toString(QStringLiteral("dd-MM-yyyy HH:mm"));
            }
        return QIdentityProxyModel::data(index, rol);
    }
};

} // namespace

void ToonDatumsNederlands(QFileDialog& dialoog)
{
    dialoog.setProxyModel(new TNederlandseDatums(&dialoog));
}

std::string KiesBestandFilter(const std::string& vasteNaam, const std::string& omschrijving,
                              const std::string& extensie)
{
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
    dialoog.setOption(QFileDialog::DontUseNativeDialog, true);
    ToonDatumsNederlands(dialoog);
    dialoog.setAcceptMode(QFileDialog::AcceptOpen);
    dialoog.setFileMode(QFileDialog::ExistingFile);
    dialoog.setNameFilter(Q(qtFilter));
    dialoog.setDefaultSuffix(Q(ZonderPunt(extensie)));
    if (!beginMap.empty())
        dialoog.setDirectory(Q(beginMap));
    if (dialoog.exec() != QDialog::Accepted || dialoog.selectedFiles().isEmpty())
        return false;
    const std::string pad = Utf8ToCp1252(dialoog.selectedFiles().front().toStdString());
    if (!vasteNaam.empty() && !GelijkZonderHoofdletters(StripPath(pad), vasteNaam)) {
        MessageDialog("U kunt hier alleen het bestand " + vasteNaam + " selecteren.", mtInformation, mbOKAlleen, 0);
        return false;
    }
    gekozen = pad;
    return true;
}

} // namespace halvorin
