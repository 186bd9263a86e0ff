#pragma once
// Real archives for tests, written with libarchive's writer: zip, tar, tar.gz
// with files, folders, symbolic and hard links under any names (hostile ones too).
#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct TestMember {
    std::string name;
    std::string data;
    unsigned type = AE_IFREG;  // AE_IFREG, AE_IFDIR, AE_IFLNK
    std::string symlink;       // target of an AE_IFLNK member
    std::string hardlink;      // member name a hard link names
    unsigned mode = 0644;
    std::int64_t mtime = 1600000000;  // seconds since 1970
    long mtimeNanoseconds = 0;
};

// Pax is a tar with every extended header it needs, times to the nanosecond among them.
enum class TestArchiveKind { Zip, Tar, TarGz, ZipEncrypted, Pax };

inline void WriteTestArchive(const std::string& path, TestArchiveKind kind, const std::vector<TestMember>& members) {
    archive* writer = archive_write_new();
    if (kind == TestArchiveKind::Zip || kind == TestArchiveKind::ZipEncrypted) {
        archive_write_set_format_zip(writer);
        if (kind == TestArchiveKind::ZipEncrypted) {
            archive_write_set_options(writer, "zip:encryption=zipcrypt");
            archive_write_set_passphrase(writer, "secret");
        }
    } else if (kind == TestArchiveKind::Pax) {
        archive_write_set_format_pax(writer);
    } else {
        archive_write_set_format_pax_restricted(writer);
        if (kind == TestArchiveKind::TarGz) archive_write_add_filter_gzip(writer);
    }
    if (archive_write_open_filename(writer, path.c_str()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(writer));
    for (const TestMember& member : members) {
        archive_entry* entry = archive_entry_new();
        archive_entry_copy_pathname(entry, member.name.c_str());
        archive_entry_set_mtime(entry, member.mtime, member.mtimeNanoseconds);
        archive_entry_set_perm(entry, member.mode);
        if (!member.hardlink.empty()) {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_copy_hardlink(entry, member.hardlink.c_str());
            archive_entry_set_size(entry, 0);
        } else {
            archive_entry_set_filetype(entry, member.type);
            if (member.type == AE_IFLNK) archive_entry_copy_symlink(entry, member.symlink.c_str());
            archive_entry_set_size(entry, member.type == AE_IFREG ? la_int64_t(member.data.size()) : 0);
        }
        if (archive_write_header(writer, entry) < ARCHIVE_WARN) throw std::runtime_error(archive_error_string(writer));
        if (member.type == AE_IFREG && member.hardlink.empty() && !member.data.empty())
            archive_write_data(writer, member.data.data(), member.data.size());
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
}

}  // namespace testing_support
