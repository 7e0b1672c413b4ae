/* Reading a file whole without ever waiting on it: what the program reads from a path that an
 * operator or a setting names. */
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

#ifdef __cplusplus
}
#endif

#endif
