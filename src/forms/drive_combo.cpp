/*
 * Fills a combo box with mount points and turns a choice into a change of the process's current
 * folder. A change of index, by the user or through KiesStationVan, reaches Gekozen, which either
 * remembers the new index or reports the drive and goes back to the old one. bezig_ silences
 * Gekozen while the list is refilled or the choice is put back.
 */
#include "forms/drive_combo.h"

#include "foundation/text_encoding.h"
#include "foundation/ui/screen_routines_ui.h"
#include "foundation/user_interaction.h"

#include <QApplication>
#include <QDir>
#include <QStorageInfo>

#include <unistd.h>

namespace halvorin {

THlvDriveCombo::THlvDriveCombo(QWidget* ouder) : QComboBox(ouder)
{
    ZetStations(GekoppeldeStations());
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) { Gekozen(index); });
}

std::vector<std::string> THlvDriveCombo::GekoppeldeStations()
{
    // The root folder is always there, also where the mount table shows no volume (a container, a chroot).
    std::vector<std::string> stations{"/"};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid())
            stations.push_back(PadNaarTekst(std::filesystem::path(v.rootPath().toStdString())));
    // unique removes only neighbouring duplicates, so the sort must come first; "/" is usually in
    // the list twice, from the line above and from the mount table.
    std::sort(stations.begin(), stations.end());
    stations.erase(std::unique(stations.begin(), stations.end()), stations.end());
    return stations;
}

void THlvDriveCombo::ZetStations(const std::vector<std::string>& stations)
{
    bezig_ = true;
    clear();
    for (const std::string& s : stations)
        addItem(NaarQString(s));
    bezig_ = false;
    // Taken after the fill, when the combo stands on its first item, or on -1 for an empty list.
    // The process's folder is not moved to that drive.
    vorigeIndex_ = currentIndex();
}

std::string THlvDriveCombo::Station() const
{
    return VanQString(currentText());
}

void THlvDriveCombo::KiesStationVan(const std::string& pad)
{
    int beste = -1;
    std::size_t lengte = 0;
    for (int i = 0; i < count(); ++i) {
        std::string wortel = VanQString(itemText(i));
        // The closing "/" makes the comparison stop at whole folder names: "/mnt/a" must not claim
        // "/mnt/ab/x". The path gets one too, so that a mount's own root matches. For "/home/jan"
        // both "/" (length 1) and "/home/" (length 6) fit, and the longer wins.
        if (!wortel.empty() && wortel.back() != '/')
            wortel += '/';
        if ((pad + "/").rfind(wortel, 0) == 0 && wortel.size() >= lengte) {
            beste = i;
            lengte = wortel.size();
        }
    }
    if (beste >= 0)
        setCurrentIndex(beste);
}

void THlvDriveCombo::Gekozen(int index)
{
    if (bezig_ || index < 0 || index == vorigeIndex_)
        return;
    const std::string station = VanQString(itemText(index));
    const QString vorigeMap = QDir::currentPath();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const std::string pad = TekstNaarPad(station).string();
    // A mount that cannot be read is not ready; the current folder moves only to one that can.
    const bool gereed = ::access(pad.c_str(), R_OK | X_OK) == 0 && QDir::setCurrent(QString::fromStdString(pad));
    QApplication::restoreOverrideCursor();
    if (gereed) {
        vorigeIndex_ = index;
        return;
    }
    MessageDialog(NietGereedTekst.empty() ? "Station " + station + ": is niet gereed" : NietGereedTekst, mtError,
                  mbOKAlleen, 0);
    QDir::setCurrent(vorigeMap);
    // Without the flag, putting the old index back would count as a new choice.
    bezig_ = true;
    setCurrentIndex(vorigeIndex_);
    bezig_ = false;
}

} // namespace halvorin
