/* The command connection of the legacy library: its links, reply codes, exchanges and the
 * hand-off of requests to its thread; nothing here leaves the library. */
#ifndef LUMATREK_CHANNEL_H
#define LUMATREK_CHANNEL_H

#include "Lumatrek_Internal.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ==== the command connection ==== */

/* What an exchange reads from and writes to: a socket, or (with no socket) the bytes of a
 * buffer as the sensor's side, whose writes go nowhere. The command connection's link names its
 * handle, which notes when the link last sent or heard (see LT_setReplyAllowance). */
typedef struct LT_Link {
    SA_Socket psSocket;
    const uint8_t *pu8Input;
    uint32_t u32InputSize;
    uint32_t u32InputPosition;
    LumatrekHandle *psHeardBy;
} LT_Link;

/* Exactly the length, or the write of all of it: SA_OK, SA_TIMEOUT, SA_ERROR or a cancel value. */
int32_t LT_linkRead(LT_Link *psLink, void *pBuffer, uint32_t u32Length, uint32_t u32TimeoutMs);
int32_t LT_linkWrite(LT_Link *psLink, const void *pData, uint32_t u32Length, uint32_t u32TimeoutMs);
/* Reads and drops the bytes; 1 when all were read. */
int LT_linkSkip(LT_Link *psLink, uint32_t u32Count, uint32_t u32TimeoutMs);
int LT_readHeader(LT_Link *psLink, LumatrekMessageHeader *psHeader, uint32_t u32TimeoutMs);

/* Reply codes of the command connection. */
#define LT_REPLY_ACK 0xAAAAu
#define LT_REPLY_NACK 0xAAA9u
#define LT_REPLY_BUSY 0xAA9Fu
#define LT_REPLY_FULL 0xAAA5u
#define LT_REPLY_NOT_SUPPORTED 0xAAA8u
#define LT_REPLY_RS232_LOCKED 0xAAA7u
#define LT_REPLY_TIMEOUT 0xAAA6u
#define LT_REPLY_FLASH_CORRUPTED 0xAAA4u
#define LT_REPLY_TOO_COLD 0xAAA3u
#define LT_REPLY_REBOOTING 0x1111u
#define LT_CODE_KEEP_ALIVE 0xAAB2u
#define LT_CODE_STATUS 0xAAABu
#define LT_CODE_TIME 0xAAB1u

/* The reply code's status; 1 when the exchange may go on, 0 when the connection is lost. */
int DecodeReplyCode(LumatrekHandle *psHandle, const LumatrekMessageHeader *psHeader, uint32_t u32Expected,
                    int32_t *pi32Status);
/* The exchanges of the command connection: each sets the status (-2 until it knows better)
 * and returns 1 while the connection is usable, 0 when it is lost. */
int ExchangeCommand(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload, uint32_t u32Size,
                    uint32_t u32TimeoutMs, int32_t *pi32Status);
int ExchangeCommandRead(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload,
                        uint32_t u32Size, void *pReply, uint32_t u32ReplySize, uint32_t u32TimeoutMs,
                        int32_t *pi32Status);
/* *pu32Received gets the length of the data read. */
int ExchangeCommandReadUpTo(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload,
                            uint32_t u32Size, void *pReply, uint32_t u32ReplySize, uint32_t u32TimeoutMs,
                            int32_t *pi32Status, uint32_t *pu32Received);
/* Reads the first u32Prefix bytes; *pu32Left gets what the caller still has to read. */
int ExchangeCommandReadPrefix(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload,
                              uint32_t u32Size, void *pPrefix, uint32_t u32Prefix, uint32_t u32TimeoutMs,
                              int32_t *pi32Status, uint32_t *pu32Left);
int ExchangeCommandTwoReplies(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const void *pPayload,
                              uint32_t u32Size, int32_t *pi32Status);
/* One message made of the pieces. */
typedef struct LT_Piece {
    const void *pData;
    uint32_t u32Size;
} LT_Piece;
int ExchangeCommandVector(LumatrekHandle *psHandle, LT_Link *psLink, uint32_t u32Code, const LT_Piece *psPieces,
                          uint32_t u32Count, uint32_t u32TimeoutMs, int32_t *pi32Status);
int SendHeader(LT_Link *psLink, uint32_t u32Code, uint32_t u32TimeoutMs);
int SendCommandNoReply(LT_Link *psLink, uint32_t u32Code, const void *pPayload, uint32_t u32Size,
                       uint32_t u32TimeoutMs);

/* Fills the record from a command status; the port names the connection. */
void CommandStatusToError(LumatrekErrorInfo *psError, int32_t i32Status, uint32_t u32Port);
/* Hands the request to the command thread and waits: 0, a negative status, or -1, -2, -5, -7. */
int32_t SubmitCommandRequest(LumatrekHandle *psHandle, LumatrekCommandRequest *psRequest);
int32_t SendCommand(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, uint32_t u32Command, uint32_t u32Argument,
                    uint32_t u32WaitReply, uint32_t u32PayloadSize, const void *pPayload, uint32_t u32ReplySize,
                    void *pReply);
/* The same hand-off to the stream and the time connections' queues. */
int32_t LumatrekSendStreamCommand(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, uint32_t u32Command,
                                  uint32_t u32Argument, uint32_t u32WaitReply, uint32_t u32PayloadSize,
                                  const void *pPayload, uint32_t u32ReplySize, void *pReply);
int32_t SendTimeCommand(LumatrekHandle *psHandle, LumatrekErrorInfo *psError, uint32_t u32Command,
                        uint32_t u32PayloadSize, const void *pPayload, uint32_t u32ReplySize, void *pReply);
int32_t CmdCancelCallback(SA_Socket psSocket, void *pHandle);
/* Raises the three reconnection requests (command, address, time). */
void LT_requestReconnection(LumatrekHandle *psHandle);

/* The start-up reads; the caller holds the configuration mutex. 1, or 0 to drop the connection. */
int LumatrekGetInternalStatus(LumatrekHandle *psHandle, LT_Link *psLink);
int LumatrekGetInternalConfig(LumatrekHandle *psHandle, LT_Link *psLink, LumatrekConfig *psConfig);
int LumatrekGetInternalCameraConfig(LumatrekHandle *psHandle, LT_Link *psLink, int bWithLedCheck,
                                    LumatrekErrorInfo *psError);
/* The camera settings read again, under the configuration mutex: 1 read, 0 refused for now (what
 * was known stays), -1 failed. */
int LT_readCamera(LumatrekHandle *psHandle, LT_Link *psLink);

/* The reply record of the subscription list request: room (in) and count (out), and the list. */
typedef struct LT_UnicastReply {
    uint32_t u32Count;
    LumatrekDiscoverAddress *psList;
} LT_UnicastReply;

/* The sensor's answer to a request is at most this many entries. */
#define LT_MAX_DATABASE_ENTRIES 1000000u
#define LT_MAX_UNICAST_ENTRIES 4096u
#define LT_MAX_EXTERNAL_CONFIG (16u * 1024u * 1024u)
#define LT_DATABASE_ENTRY 11

/* The command connection's thread. */
void CmdThread(LumatrekHandle *psHandle);

#ifdef __cplusplus
}
#endif

#endif
