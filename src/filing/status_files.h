#pragma once

// The .sts files: a status record written as an ini file into the send folder, through which the client
// approval step reports back. A marker file "UpdateNodig" in a folder asks this program to process the .sts
// files of that folder and its sub-folders.
//
// A .sts file is acted on only when its message ID belongs to a sending of this office: a record in one of
// the status lists, or a database sending that the installed sendings link knows. Every status set from a
// file is logged with the file's name. A PIN code read from a file stays in memory; it is never logged and
// never written by this program.

#include <set>
#include <string>

namespace halvorin {

struct TStatusRec;

// The .sts file of a message ID: the send folder + base + ".sts".
std::string StsBestandNaam(const std::string& basis);

// Writes the ZvmStatus keys of the record into the .sts file of its message ID, in one atomic write; other
// lines of an existing file stay. Raises std::runtime_error when the file cannot be written.
void SchrijfStsBestand(const TStatusRec& rec, const std::string& berichtIDPartner);

// Reads a record from a .sts file; false when the file is missing or holds no BerichtID.
bool LeesStsBestand(const std::string& bestandsNaam, TStatusRec& rec);

// The message IDs of the records of the four status lists (read without lock).
std::set<std::string> EigenBerichtIDs();

// Processes one .sts file: a client's answer or the placing in the module. True when a status was set.
// Errors are appended to fout, never raised.
bool VerwerkStsBestand(const std::string& bestandsNaam, std::string& fout);
bool VerwerkStsBestand(const std::string& bestandsNaam, std::string& fout, const std::set<std::string>& eigenIDs);

// Processes every .sts file under the folder when its marker "UpdateNodig" is there, then removes the marker.
void VerwerkStsBestanden(const std::string& map);
// VerwerkStsBestanden of the send folder.
void VerwerkAkkoordStatussen();

} // namespace halvorin
