/* Where the certificate stores live on disk: the per-user data folder (XDG_DATA_HOME,
 * else ~/.local/share), the machine-wide one (/etc), and a folder's files. */
#include "NetPlatform.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// Joins the two strings into the buffer and gives -1 when snprintf fails or the result would be
// cut short, so no caller ever gets a truncated path; e.g. size 10 with "/etc" and "/x.pem" gives
// length 10, which is not below 10, so -1.
static int CopyPath(char *pszPath, uint32_t u32Size, const char *pcszFirst, const char *pcszSecond)
{
    int iLength = snprintf(pszPath, u32Size, "%s%s", pcszFirst, pcszSecond);
    return (iLength < 0 || static_cast<uint32_t>(iLength) >= u32Size) ? -1 : 0;
}

extern "C" {

int SA_OsUserDataFolder(char *pszPath, uint32_t u32Size)
{
    const char *pcszData = getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME is taken; a relative or empty one falls through to the home
    // folder.
    if (pcszData != nullptr && pcszData[0] == '/')
        return CopyPath(pszPath, u32Size, pcszData, "");
    const char *pcszHome = getenv("HOME");
    // An unset or empty HOME falls back to the password database entry of the real user id.
    if (pcszHome == nullptr || pcszHome[0] == '\0') {
        const struct passwd *psUser = getpwuid(getuid());
        if (psUser == nullptr || psUser->pw_dir == nullptr)
            return -1;
        pcszHome = psUser->pw_dir;
    }
    return CopyPath(pszPath, u32Size, pcszHome, "/.local/share");
}

int SA_OsMachineDataFolder(char *pszPath, uint32_t u32Size)
{
    return CopyPath(pszPath, u32Size, "/etc", "");
}

int SA_OsListFolder(const char *pcszFolder, SA_OsFolderEntryCallback rCallback, void *pArgument)
{
    DIR *psDir = opendir(pcszFolder);
    if (psDir == nullptr)
        return -1;
    char aszPath[4096];
    for (const struct dirent *psEntry = readdir(psDir); psEntry != nullptr; psEntry = readdir(psDir)) {
        // Skips every name starting with a dot: ".", ".." and hidden files.
        if (psEntry->d_name[0] == '.')
            continue;
        // The path is built as folder, "/" and then the name; an entry whose full path would not
        // fit in 4096 bytes is skipped without notice.
        if (CopyPath(aszPath, sizeof(aszPath), pcszFolder, "/") != 0)
            continue;
        size_t uUsed = strlen(aszPath);
        if (CopyPath(aszPath + uUsed, sizeof(aszPath) - uUsed, psEntry->d_name, "") != 0)
            continue;
        struct stat sStat;
        // stat follows links, so a link to a regular file is reported while folders, devices and
        // broken links are not; the path handed to the callback is overwritten by the next entry.
        if (stat(aszPath, &sStat) == 0 && S_ISREG(sStat.st_mode))
            rCallback(aszPath, pArgument);
    }
    closedir(psDir);
    // 0 even when no entry matched.
    return 0;
}

} /* extern "C" */
