#pragma once

// Which return a sending-info row belongs to, and whether a user may see that row.
//
// The sending-info record itself comes with the filing-module records; until then the fields these routines
// read are passed in TVerzendInfoSleutel. The rights questions on document groups and roles are answered by
// the document-group rights, which install TVerzendRechten at start-up; without it every such question
// answers no.

#include <cstdint>
#include <memory>
#include <string>

namespace halvorin {

class THlvAdoQuery;
class THlvDataModule;

struct TVerzendInfoSleutel {
    std::int32_t KlantID = 0;
    std::string FiNummer;
    std::int32_t Jaar = 0;
    std::int32_t Periode = 0;
    std::int32_t BelastingMiddel = 0;
    std::int32_t SubNummer = 0;
    std::string Blobtabel;
};

class TVerzendRechten {
public:
    virtual ~TVerzendRechten() = default;
    // The user (the login when empty) may use the document group of the storage table.
    virtual bool RechtOpOpslagtabel(const std::string& opslagtabel, const std::string& gebruiker) = 0;
    virtual bool IsLijstOp() = 0;
    virtual bool IsZokOp() = 0;
    virtual bool RechtOpDocument(std::int32_t gebruikerID, std::int32_t documentID) = 0;
    // Client lists are limited to the personal list in this database.
    virtual bool AutoFilterDatabase() = 0;
};
// Installs the rights (nullptr: none); returns the previous ones.
std::shared_ptr<TVerzendRechten> InstalleerVerzendRechten(std::shared_ptr<TVerzendRechten> rechten);

// The same limits as SelectAangifteInfo, answering false instead of raising; by the client, or by the fiscal
// number when the client is 0.
bool SelectAangifteInfoVanVerzendInfo(THlvAdoQuery& q, const TVerzendInfoSleutel& info);
// 0 when the client is 0; a period outside 0..99 or a tax kind outside 0..13 raises std::out_of_range.
std::int32_t GetAangifteIDVanVerzendInfo(const TVerzendInfoSleutel& info);
// True unsecured and for an administrator; otherwise by the group, the roles, the client link (period 99)
// and the right on the return's document. A failure is shown and answers false.
bool RechtOpVerzendInfo(std::int32_t gebruikerID, const TVerzendInfoSleutel& info);

} // namespace halvorin
