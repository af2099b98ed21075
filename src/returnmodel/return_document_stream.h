#pragma once

// The return document of this edition: version 2022001, files "*.V22A". It fills the header from the open
// return before each write. The body of the return is written and read by `ReadWriteBody`.

#include "returnmodel/return_document.h"
#include "returnmodel/return_xml_mirror.h"

#include <string>
#include <vector>

namespace halvorin {

struct TAangifteData;

inline constexpr std::int32_t kProgrammaVersie = 2022001;

// A header amount (client id, working time) as a 32-bit integer, halves to the even neighbour; outside the
// 32-bit range the read fails with "Invalid floating point operation".
std::int32_t KopGetal(long double waarde);

// A text line that a read cut to its capacity: its number and the part that fell off.
struct TAfgekapteRegel {
    int Regel = 0;
    std::string Weggevallen;
};

class TXQ_IOStream : public TXQ_IOBase {
public:
    TXQ_IOStream(std::string extensie, std::string achtervoegsel, TSectieLezer notitieLezer,
                 TSectieSchrijver notitieSchrijver);

    // Reads a return file (its full name): false when the file does not exist, else LoadFile and ReadDocument.
    bool ReadFile(const std::string& bestandsNaam);

    // The identity of the office database that the main window keeps; written into the header (S7).
    std::string DbGUID;

    // The return's period: the main window copies its own value (40 unless changed) into it before each save;
    // a read leaves the stored value here (40 for a document older than the value).
    std::int32_t AangiftePeriode = 0;

    // Writes the XML mirror of the return to the file: the body in element mode, then the tree with empty
    // groups pruned. False when the body failed (for example a return without a database document: the
    // notes group needs its id) or the file could not be written; no file is then made and an existing one
    // stays as it was. The header's time of writing goes into the metadata's document date and time.
    bool SaveXmlFile(const std::string& bestandsNaam, TXMLMetadata& metadata);
    // The tree of the last XML write.
    TTreeRoot& XmlBoom() { return xmlBoom_; }

    // Last year's document (previous_year_document.cpp). The conversion object installs its previous-year set
    // here; a read in the previous-year mode fills that set instead of the open return.
    TAangifteData* VorigJaarSet = nullptr;
    // The conversion factor of the carry-over (0: no conversion).
    long double Omrekenfactor = 0;
    // Reads last year's file (or the stream of last year's database document) into the previous-year set and
    // carries it over into the open return, which is initialised first. False when the file does not exist
    // (without a message) or the read fails; the version and year errors of the document are raised.
    bool ReadPreviousYearFile(const std::string& bestandsNaam, bool langBoekjaar, long double factor);
    bool ReadPreviousYearStream(TStream& bron, bool langBoekjaar, long double factor);
    // Carries the set over again with the factor as it stands.
    bool ApplyPreviousYear(bool langBoekjaar);
    // The header of last year's document as the last good read found it; empty after a failed read. A file's
    // read clears the stream's own header when it ends, so that the converted return does not take over last
    // year's document identity; what the file said of its company (its whole name among it) stays here.
    const TDocumentHeader& VorigJaarHeader() const { return vorigJaarHeader_; }

    // The lines of the own attachment ("Eigen bijlage") that the last read of a return found longer than the
    // attachment holds (70 characters; a file written by hand or by another program) and cut: the line and the
    // part that fell off. Empty after a read without such lines.
    std::vector<TAfgekapteRegel> AfgekapteBijlage;
    // The message that names them for the user when the return is opened; empty when there are none.
    std::string AfgekapteBijlageMelding() const;

protected:
    // S1 to S3 from the return's fiscal number, name and team-and-file number; E1 the current date and time;
    // S7 the kept database identity; E8 and E9 the return's client id and working time.
    void PrepareHeader() override;
    // The version and year checks of a read, then the body in the fixed order of its groups; every error after
    // the checks ends the body with false.
    bool ReadWriteBody() override;
    void WriterCallBack(const std::string& waarde, const std::string& naam, TXmlWriteMode soort) override;
    void WisXmlBoom() override { xmlBoom_.Clear(); }
    // The body of last year's document, read into the previous-year set.
    bool ReadPreviousYearFile() override;

private:
    // The return that the body reads into: the previous-year set in the previous-year mode, else the open one.
    TAangifteData& BodyDoel();
    bool VorigJaarLezen(TStream* bron, const std::string* bestandsNaam, bool langBoekjaar, long double factor);
    bool Romp();
    bool RompLijsten();
    void SchrijfNaw();
    bool SchrijfInvesteringenXml();
    void SchrijfMemoXml();
    void SchrijfVoorlopigeAanslagenXml();
    void SchrijfRecordsXml();
    void SchrijfNotitiesXml();
    bool Records();

    TTreeRoot xmlBoom_{"Kelvra"};
    TDocumentHeader vorigJaarHeader_;
};

} // namespace halvorin
