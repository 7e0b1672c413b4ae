/* One connection's opening, shared by both connection threads: connect (plain or TLS) with
 * retries, sniff the protocol from the first bytes, read and check the sensor's hello. */
#include "PXR_Internal.h"

#include <cstdlib>

namespace {

// Keep-alive value handed only to the TLS connect; the plain connect takes no such argument.
const uint32_t kKeepAliveMs = 30000;

// Tells the application about a refused handshake; 1 when it changed the ignore mask meanwhile.
int reportTlsFailure(PXR *psPxr, uint32_t u32Mask, uint32_t u32Errors, const char *pcszConnection)
{
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DEBUG, "%s: SSL connection failed : SSL errors=%x", pcszConnection,
              u32Errors);
    // The state callback is read and called under the state mutex; it gets 0 and the handshake's
    // error bits.
    SA_LockMutex(psPxr->hMutexState);
    if (psPxr->rStateCallback2)
        psPxr->rStateCallback2(psPxr, 0, u32Errors, psPxr->pStateUser2);
    SA_UnlockMutex(psPxr->hMutexState);
    // Compares the mask now set with the one the attempt used, so a change made from the callback
    // is seen and the caller retries without the TLS pause.
    return PXRGetIgnoreSSLErrors(psPxr) != u32Mask;
}

// One TLS attempt; 1 connected, else 0 after the wait the failure calls for.
int connectSecured(PXR *psPxr, SA_Socket *ppsSocket, const char *pcszConnection)
{
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DEBUG, "%s: Connecting with SSL ...", pcszConnection);
    // Read once before the attempt, so that reportTlsFailure can tell whether the application
    // changed the mask during its callback.
    uint32_t u32Mask = PXRGetIgnoreSSLErrors(psPxr);
    uint32_t u32Errors = 0;
    // Held for the whole connect, up to the connect timeout, so a PXRUseClientCertificate call
    // blocks that long.
    SA_LockMutex(psPxr->hMutexTls);
    int iResult = SA_ConnectSocketTCPsTimeoutCancel(
        psPxr->pszServer, psPxr->u16Port, ppsSocket, nullptr, nullptr, PXR_timing()->u32ConnectTimeoutMs, u32Mask,
        &u32Errors, psPxr->psClientCert, psPxr->psClientKey, kKeepAliveMs, &PXR_cancelCallback, psPxr);
    SA_UnlockMutex(psPxr->hMutexTls);
    // Stored on success as on failure, so PXRGetSSLErrors reports the bits of the latest attempt.
    SA_AtomicStoreU(&psPxr->u32SslErrors, u32Errors);
    if (iResult == SA_OK)
        return 1;
    // No error bits means the failure was not a refused handshake, so the connect retry delay
    // applies. Error bits get the TLS delay, unless the mask was changed meanwhile, in which case
    // the retry comes at once.
    if (u32Errors == 0)
        PXR_pause(psPxr, PXR_timing()->u32ConnectRetryMs);
    else if (!reportTlsFailure(psPxr, u32Mask, u32Errors, pcszConnection))
        PXR_pause(psPxr, PXR_timing()->u32TlsRetryMs);
    return 0;
}

int connectPlain(PXR *psPxr, SA_Socket *ppsSocket, const char *pcszConnection)
{
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DEBUG, "%s: Connecting ...", pcszConnection);
    // The release does not wait out a connect that no SYN answers.
    if (SA_ConnectSocketTCPTimeoutCancel(psPxr->pszServer, psPxr->u16Port, ppsSocket, nullptr, nullptr,
                                         PXR_timing()->u32ConnectTimeoutMs, &PXR_cancelCallback, psPxr) == SA_OK)
        return 1;
    // Each failed plain attempt pauses before the loop in connectUntilDone tries again.
    PXR_pause(psPxr, PXR_timing()->u32ConnectRetryMs);
    return 0;
}

// Connects until it succeeds; 0 once the handle stops or the sensor went to the bridge.
int connectUntilDone(PXR *psPxr, SA_Socket *ppsSocket, const char *pcszConnection)
{
    // Checked before every attempt, so the loop ends once the handle stops or the protocol has
    // become KGV; both cases return 0.
    while (PXR_isRunning(psPxr) && PXR_protocol(psPxr) != PXR_PROTOCOL_KGV) {
        if (psPxr->bSecured ? connectSecured(psPxr, ppsSocket, pcszConnection)
                            : connectPlain(psPxr, ppsSocket, pcszConnection))
            return 1;
    }
    return 0;
}

// The hello's root must be named "hello"; anything else costs a pause before the retry.
int checkHelloRoot(PXR *psPxr, PXRMsg *psMsg, const char *pcszConnection)
{
    PXRMsgElement *psRoot = PXRMsgChild(psMsg);
    const char *pcszName = psRoot ? PXRMsgElementName(psRoot) : nullptr;
    const char *pcszProblem = nullptr;
    // A missing name and an empty name are both reported as "no type defined".
    if (!psRoot)
        pcszProblem = "no element in msg";
    else if (!pcszName || !*pcszName)
        pcszProblem = "no type defined";
    else if (!PXRMsgStringEqual(pcszName, "hello"))
        pcszProblem = "type is not 'hello'";
    if (!pcszProblem) {
        PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DETAIL, "%s: PXR_connectToSocket finished", pcszConnection);
        return 1;
    }
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DETAIL,
              "%s: Invalid message received, %s : disconnect and try to reconnect", pcszConnection, pcszProblem);
    // The pause comes before returning 0, so the next connect attempt is delayed by the reconnect
    // delay.
    PXR_pause(psPxr, PXR_timing()->u32ReconnectDelayMs);
    return 0;
}

int readHello(PXR *psPxr, PXRMsg *psMsg, SA_Socket psSocket, PXRStreamBuffer *psBuffer, XML_Parser hParser,
              const char *pcszConnection)
{
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_EVENT, "%s: Socket connected", pcszConnection);
    // Cleared so that bytes left from an earlier connection are not taken as this sensor's first
    // bytes.
    PXRStreamBufferClear(psBuffer);
    if (PXR_fillBuffer(psPxr, psSocket, psBuffer, PXR_FIRST_BYTES, PXR_timing()->u32FirstBytesTimeoutMs) != SA_OK) {
        // A read cut short by a stop is not traced as a failure.
        if (PXR_isRunning(psPxr))
            PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DETAIL, "%s: No data read, disconnect and try to reconnect",
                      pcszConnection);
        return 0;
    }
    // Detection may switch the handle to KGV; this XML path then returns 0 and connectUntilDone's
    // loop ends too.
    PXR_detectProtocol(psPxr, PXRStreamBufferData(psBuffer), pcszConnection);
    if (PXR_protocol(psPxr) == PXR_PROTOCOL_KGV || !PXR_isRunning(psPxr))
        return 0;
    // The buffer that holds the sniffed bytes is passed on to the message read.
    if (PXR_readMessage(psPxr, psMsg, psSocket, PXR_timing()->u32HelloTimeoutMs, psBuffer, hParser) != 0) {
        if (PXR_isRunning(psPxr))
            PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_DETAIL,
                      "%s: No hello message received : disconnect and try to reconnect", pcszConnection);
        return 0;
    }
    // When the handle was stopped, checkHelloRoot is not run and 0 is returned.
    return PXR_isRunning(psPxr) && checkHelloRoot(psPxr, psMsg, pcszConnection);
}

} // namespace

extern "C" {

int PXR_connectToSocket(PXR *psPxr, PXRMsg *psMsg, SA_Socket *ppsSocket, PXRStreamBuffer *psBuffer, XML_Parser hParser,
                        const char *pcszConnection)
{
    // Held across connecting and reading the hello, so the connection threads open one at a time;
    // a thread waits here while the other retries.
    SA_LockMutex(psPxr->hMutexConnect);
    // readHello runs only after a connect succeeded; when it fails, the socket stays in *ppsSocket
    // for the caller.
    int bDone = connectUntilDone(psPxr, ppsSocket, pcszConnection) &&
                readHello(psPxr, psMsg, *ppsSocket, psBuffer, hParser, pcszConnection);
    SA_UnlockMutex(psPxr->hMutexConnect);
    return bDone;
}

int PXR_checkHello(PXR *psPxr, PXRMsg *psHello, uint32_t *pu32Version)
{
    PXRMsgElement *psRoot = PXRMsgChild(psHello);
    if (!psRoot) {
        PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_WARNING, "Empty 'hello' message");
        return 0;
    }
    if (!PXRMsgStringEqual(PXRMsgElementName(psRoot), "hello")) {
        PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_WARNING, "Invalid 'hello' message (2)");
        return 0;
    }
    const char *pcszVersion = PXRMsgElementAttributeValue(psRoot, "protocolVersion");
    if (!pcszVersion) {
        PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_WARNING, "No protocol version defined in 'hello' message!");
        return 0;
    }
    // atoi gives 0 for text that is not a number, so such a version is stored as 0 and accepted
    // below.
    uint32_t u32Version = uint32_t(atoi(pcszVersion));
    *pu32Version = u32Version;
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_EVENT, "Equipment protocol: %u", u32Version);
    const char *pcszType = PXRMsgElementAttributeValue(psRoot, "serverType");
    if (pcszType)
        PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_EVENT, "Equipment type: %s", pcszType);
    // Versions 0, 1 and 2 return 1. Version 3 or above returns 0 after the warning, with
    // *pu32Version already set.
    if (u32Version < 3)
        return 1;
    PXR_trace(psPxr, PXR_MODULE_PXR, PXR_LEVEL_WARNING, "Unknown protocol version, you should update your PXR!");
    return 0;
}

} // extern "C"
