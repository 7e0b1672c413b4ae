/* File reading and writing that never wait: the kind is checked before the file is opened and
 * again on the opened descriptor, and the open itself does not wait for a pipe's other end. */
#include "SA_File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

SA_FileKind kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return SA_FILE_REGULAR;
    if (S_ISDIR(mode))
        return SA_FILE_FOLDER;
    if (S_ISFIFO(mode))
        return SA_FILE_PIPE;
    if (S_ISSOCK(mode))
        return SA_FILE_SOCKET;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return SA_FILE_DEVICE;
    return SA_FILE_OTHER;
}

// The kind of the path, following links; missing when it names nothing.
SA_FileKind kindOfPath(const char *pcszPath)
{
    struct stat sStat;
    if (stat(pcszPath, &sStat) != 0)
        return errno == ENOENT || errno == ENOTDIR ? SA_FILE_MISSING : SA_FILE_REGULAR;
    return kindOf(sStat.st_mode);
}

// Reads until the buffer is full or the file ends; -1 on a read error.
int readAll(int iFile, char *pcBuffer, uint32_t u32Size, uint32_t *pu32Read)
{
    uint32_t u32Total = 0;
    while (u32Total < u32Size) {
        const ssize_t iRead = read(iFile, pcBuffer + u32Total, u32Size - u32Total);
        if (iRead < 0 && errno == EINTR)
            continue;
        if (iRead < 0)
            return -1;
        if (iRead == 0)
            break;
        u32Total += uint32_t(iRead);
    }
    *pu32Read = u32Total;
    return 0;
}

} // namespace

extern "C" {

int SA_FileReadRegular(const char *pcszPath, void *pBuffer, uint32_t u32Size, uint32_t *pu32Read, SA_FileKind *peKind)
{
    SA_FileKind eKind = pcszPath && *pcszPath ? kindOfPath(pcszPath) : SA_FILE_MISSING;
    int iResult = -1;
    if (eKind == SA_FILE_REGULAR && pu32Read && (pBuffer || u32Size == 0)) {
        const int iFile = open(pcszPath, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        struct stat sStat;
        if (iFile >= 0 && fstat(iFile, &sStat) == 0) {
            eKind = kindOf(sStat.st_mode);
            if (eKind == SA_FILE_REGULAR)
                iResult = readAll(iFile, static_cast<char *>(pBuffer), u32Size, pu32Read);
        }
        if (iFile >= 0)
            close(iFile);
    }
    if (peKind)
        *peKind = eKind;
    return iResult;
}

SA_FileKind SA_FileKindOf(const char *pcszPath)
{
    return pcszPath && *pcszPath ? kindOfPath(pcszPath) : SA_FILE_MISSING;
}

int SA_FileOpenRegularForWrite(const char *pcszPath, int bAppend, SA_FileKind *peKind)
{
    SA_FileKind eKind = SA_FileKindOf(pcszPath);
    int iFile = -1;
    if (eKind == SA_FILE_REGULAR || eKind == SA_FILE_MISSING) {
        // Not emptied on open: a device put there meanwhile is looked at before anything is done to it.
        iFile = open(pcszPath, O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (bAppend ? O_APPEND : 0), 0666);
        struct stat sStat;
        if (iFile >= 0 && fstat(iFile, &sStat) == 0)
            eKind = kindOf(sStat.st_mode);
        const int iFlags = iFile >= 0 ? fcntl(iFile, F_GETFL) : -1;
        const bool bReady = eKind == SA_FILE_REGULAR && iFlags >= 0 &&
                            fcntl(iFile, F_SETFL, iFlags & ~O_NONBLOCK) == 0 && (bAppend || ftruncate(iFile, 0) == 0);
        if (iFile >= 0 && !bReady) {
            const int iError = errno;
            close(iFile);
            errno = iError;
            iFile = -1;
        }
    }
    if (peKind)
        *peKind = eKind;
    return iFile;
}

void SA_FileClose(int iFile)
{
    if (iFile >= 0)
        close(iFile);
}

} // extern "C"
