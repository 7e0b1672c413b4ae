/* The legacy library's clock: the sensor's time taken on the time connection and converted
 * both ways; nothing here leaves the library. */
#ifndef LUMATREK_CLOCK_H
#define LUMATREK_CLOCK_H

#include "Lumatrek_Internal.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ==== the clock ==== */

typedef struct LT_TimeSample {
    uint32_t u32SendTick;
    uint32_t u32SensorTime;
    uint32_t u32RoundTrip;
} LT_TimeSample;

#define LT_TIME_SAMPLES 5
uint32_t SensorTimeToLocal(LumatrekHandle *psHandle, uint32_t u32SensorTime);
uint32_t SensorTimeToLocalMonotonic(LumatrekHandle *psHandle, uint32_t u32SensorTime);
uint32_t LocalTimeToSensor(LumatrekHandle *psHandle, uint32_t u32LocalTick);
int QueryTime(LumatrekHandle *psHandle, SA_Socket psSocket, uint32_t *pu32SendTick, uint32_t *pu32SensorTime,
              uint32_t *pu32RoundTrip);
void SelectTimeSample(const LT_TimeSample asSamples[LT_TIME_SAMPLES], uint32_t *pu32Average, uint32_t *pu32Index);
/* The stored round trip one step nearer the target. */
uint32_t LT_stepRoundTrip(uint32_t u32Stored, uint32_t u32Target);
int ProcessTimeCommands(LumatrekHandle *psHandle, SA_Socket psSocket);
int32_t TimeCancelCallback(SA_Socket psSocket, void *pHandle);
int32_t RebootOnTimeSocket(LumatrekHandle *psHandle, LumatrekErrorInfo *psError);
/* The time connection's thread. */
void TimeThread(LumatrekHandle *psHandle);

#ifdef __cplusplus
}
#endif

#endif
