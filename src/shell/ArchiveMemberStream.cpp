/*
 * Opens an archive file through its own descriptor and scans the headers until the first
 * regular-file member whose cleaned name equals the requested path. The reader is then left at
 * that member's data, for Read to stream. Open must succeed before Read gives data. The destructor
 * releases the reader and the descriptor whether or not Open succeeded.
 */
#include "shell/ArchiveMemberStream.h"

#include <archive.h>
#include <archive_entry.h>
#include <unistd.h>

#include "shell/ArchiveListing.h"
#include "shell/RegularFile.h"

namespace quorvane {

ArchiveMemberStream::~ArchiveMemberStream() {
    if (reader_) archive_read_free(reader_);
    if (fd_ >= 0) ::close(fd_);
}

bool ArchiveMemberStream::Open(const std::string& archivePath, const std::string& memberPath) {
    RegularFile file = OpenRegularFile(archivePath, FinalLink::Follow);
    if (!file.IsOpen()) {
        error_ = ReadErrorText(file.Error());
        return false;
    }
    // The duplicate gives the stream a descriptor of its own that outlives file, which closes at
    // the end of Open; the destructor closes the duplicate.
    fd_ = ::dup(file.Fd());
    reader_ = NewArchiveReader();
    if (fd_ < 0 || !reader_ || archive_read_open_fd(reader_, fd_, kArchiveReadBlock) != ARCHIVE_OK) {
        error_ = reader_ && archive_error_string(reader_) ? archive_error_string(reader_) : "The archive cannot be read";
        return false;
    }
    archive_entry* entry = nullptr;
    for (;;) {
        int status = archive_read_next_header(reader_, &entry);
        // Running out of headers without a match gives the "no longer in its archive" text. A
        // failed header uses libarchive's message when it has one, and warnings let the scan go
        // on.
        if (status == ARCHIVE_EOF || status < ARCHIVE_WARN) {
            const char* text = status == ARCHIVE_EOF ? nullptr : archive_error_string(reader_);
            error_ = text ? text : "The item is no longer in its archive";
            return false;
        }
        // Only regular-file entries match, so a folder or symbolic link with that name is passed
        // over. Names are compared after the same cleaning the listing uses.
        if (archive_entry_filetype(entry) != AE_IFREG || SafeMemberPath(StoredPathOf(entry)) != memberPath) continue;
        if (archive_entry_is_data_encrypted(entry)) {
            error_ = kEncryptedText;
            return false;
        }
        return true;
    }
}

long long ArchiveMemberStream::Read(char* buffer, std::size_t size) {
    // Returns -1 without setting error_ when no reader was ever created.
    if (!reader_) return -1;
    la_ssize_t got = archive_read_data(reader_, buffer, size);
    if (got < 0) {
        const char* text = archive_error_string(reader_);
        error_ = text ? text : "The archive cannot be read";
        return -1;
    }
    return got;
}

}  // namespace quorvane
