#pragma once
// The enumerations of the start-up. The Start context's component table owns them; until
// that table is part of the build, the same values are declared here.
#if __has_include("game/contexts/start/StartTypes.h")
#include "game/contexts/start/StartTypes.h"
#else
#include <cstdint>

namespace Start {

enum class LaunchState : int32_t {
    Init = 0,
    PendLoadA = 1,
    PendLocationInfo = 2,
    PendLaunch3SceneEnd = 3,
    PendTitleAnimEnd = 4,
    PendServerStatus = 5,
    QueryAccountStatus = 6,
    PendPolicy = 7,
    PendGameData = 8,
    PendDownloadAB = 9,
    PendLoadB = 10,
    InTitle = 11,
    Started = 12,
    WorldReady = 13,
    EnterPlay = 14,
    Play = 15,
};
enum class ServerState : int32_t { NotReady = 0, OK = 1 };
enum class QueryStatusState : int32_t { Init = 0, CallingAPI = 1, CallingAPIDone = 2 };
enum class QueryAccountStatusState : int32_t { Init = 0, Querying = 1, QueryFailed = 2, AccountUnavail = 3, AccountAvail = 4 };
enum class LocationQueryState : int32_t { Querying = 0, Failed = 1, Success = 2 };
enum class AccPolicyState : int32_t { Init = 0, GDPRAge = 1, PendGDPRAge = 2, ServiceAgreement = 3, PendServiceAgreement = 4, Complete = 5 };
enum class GDDownloadState : int32_t { Init = 0, Downloading = 1, DownloadDone = 2, DownloadFailed = 3, SetupDone = 4 };
enum class ABDownloadState : int32_t { Init = 0, ReadyDownload = 1, Start = 2, Downloading = 3, DownloadFailed = 4, Done = 5 };
enum class JoinState : int32_t {
    Nothing = 0,
    AccountCreating = 1,
    AccountAccessing = 2,
    PendingServerSwitch = 3,
    AccountReady = 4,
    PlayerCreatingForSvr = 5,
    PlayerReady = 6,
};
enum class LoginState : int32_t { INIT = 0, LOGGING_IN = 1, LOGIN_FAILED_INVALID_ACCOUNT = 2, LOGIN_FAILED_CLIENT_UPREQ = 3, LOGGED_IN = 4 };
enum class Launch3SceneState : int32_t { Init = 0, End = 1 };
enum class TitleAnimState : int32_t { Init = 0, End = 1 };

inline constexpr double NetworkStatusNetBusyTime = 3.0;

}  // namespace Start
#endif
