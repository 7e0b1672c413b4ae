/* Reading and writing files without ever waiting on them: what the program reads from or writes
 * to a path that an operator or a setting names. */
#ifndef SA_FILE_H
#define SA_FILE_H

#include "SA_Core.h"

#ifdef __cplusplus
extern "C" {
#endif

/* What a path names. */
typedef enum SA_FileKind {
    SA_FILE_REGULAR = 0,
    SA_FILE_MISSING,
    SA_FILE_FOLDER,
    SA_FILE_PIPE,
    SA_FILE_SOCKET,
    SA_FILE_DEVICE,
    SA_FILE_OTHER
} SA_FileKind;

/* Reads at most u32Size bytes from the start of a regular file into pBuffer. Anything else is
 * refused before it is opened, and the opened file is looked at again, so a pipe or device put
 * in its place meanwhile cannot hold the caller. 0 with *pu32Read set; -1 otherwise. *peKind
 * (may be null) tells what the path named; SA_FILE_REGULAR with -1 means the file could not be
 * opened or read. A caller passes its cap plus one byte to tell a file over the cap. */
int SA_FileReadRegular(const char *pcszPath, void *pBuffer, uint32_t u32Size, uint32_t *pu32Read, SA_FileKind *peKind);

/* What the path names, following links. */
SA_FileKind SA_FileKindOf(const char *pcszPath);

/* Opens a regular file for writing, creating it (mode 0666 less the umask) when the path names
 * nothing; bAppend non-zero writes at its end, else it is emptied once known to be a regular
 * file. Anything else is refused without being waited on, and the opened file is looked at
 * again, so a pipe put in its place meanwhile cannot hold the caller. A blocking descriptor
 * (closed on exec) when opened; -1 otherwise, with errno telling why when *peKind (may be null)
 * is SA_FILE_REGULAR or SA_FILE_MISSING. */
int SA_FileOpenRegularForWrite(const char *pcszPath, int bAppend, SA_FileKind *peKind);

/* Closes a descriptor SA_FileOpenRegularForWrite gave that no one took over. */
void SA_FileClose(int iFile);

#ifdef __cplusplus
}
#endif

#endif
