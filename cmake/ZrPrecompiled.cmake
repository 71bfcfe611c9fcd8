# Precompiled headers: the headers most sources of a library (or test program) read, parsed once
# instead of once per source. Each list below holds what at least half the target's sources
# include (a third for the interface and view layers, whose sources read more varied headers;
# two fifths for the base layer, so that its record sources find the JSON library there),
# standard and third-party headers first, then ours in the order they are first met; a source
# that reads fewer of them only pays for loading the precompiled file. Libraries of a few
# sources have none: there the precompiling would cost about what it saves.
#
# The lists are joined into two precompiled headers, one for the libraries and one for the test
# programs (zr_pch_libs, zr_pch_tests: a target of one empty source each, whose header the listed
# targets reuse). A precompiled header of the sanitizer tree takes 60 to 600 MB: one per target
# took 6 GB of its disk, two take under 1.5. A source thus also sees the headers of the other
# targets' lists; the clang tree, which builds without precompiled headers, keeps every source
# including what it uses.
#
# Our headers are written as in an #include ("game/...", relative to src/ or the generated
# folder), never as absolute paths, so the precompiled header's source is the same in every
# checkout and the compiler cache serves it to all of them (ccache needs the pch_defines and
# time_macros sloppiness for that, and the old header removed first: tools/cache-launch).
#
# Configure with -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON to build without them (e.g. to check that
# every source includes what it uses).

# zr_precompile(<target> <header>...): <vector> and the like as they are, ours as in an #include.
# The headers join the list of the target's group (test_* are the test programs).
function(zr_precompile target)
  if(NOT TARGET ${target})
    return()
  endif()
  if(target MATCHES "^test_")
    set(group tests)
  else()
    set(group libs)
  endif()
  set_property(GLOBAL APPEND PROPERTY ZR_PCH_TARGETS_${group} ${target})
  set_property(GLOBAL APPEND PROPERTY ZR_PCH_HEADERS_${group} ${ARGN})
endfunction()

# zr_reads_openssl(<file> <var>): whether <file> reads OpenSSL's headers (cpp-httplib reads
# them), itself or through the headers it includes in quotes from tests/ or tools/. OpenSSL
# declares a global type `UI`, which cannot stand beside the interface's namespace of that name,
# so such a source cannot read the test programs' precompiled header. Each header is read once.
function(zr_reads_openssl file var)
  get_property(known GLOBAL PROPERTY "ZR_OPENSSL_${file}" SET)
  if(known)
    get_property(result GLOBAL PROPERTY "ZR_OPENSSL_${file}")
    set(${var} ${result} PARENT_SCOPE)
    return()
  endif()
  # An include loop reads as "no" until the file is done.
  set_property(GLOBAL PROPERTY "ZR_OPENSSL_${file}" FALSE)
  set(result FALSE)
  file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS includes)
    if(line MATCHES "<(httplib\\.h|openssl/)")
      set(result TRUE)
      break()
    endif()
    if(line MATCHES "\"([^\"]+)\"")
      foreach(dir tests tools/fakeserver tools/chatserver)
        set(header ${PROJECT_SOURCE_DIR}/${dir}/${CMAKE_MATCH_1})
        if(EXISTS ${header})
          zr_reads_openssl(${header} sub)
          if(sub)
            set(result TRUE)
          endif()
          break()
        endif()
      endforeach()
      if(result)
        break()
      endif()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY "ZR_OPENSSL_${file}" ${result})
  set(${var} ${result} PARENT_SCOPE)
endfunction()

# zr_precompile_group(<group> <include dir>... LINK <targets>...): the group's precompiled header
# on zr_pch_<group>, reused by every target of the group; the header is read with the include
# folders given and the usage requirements of the LINK targets (outside libraries only: the
# group's own targets reuse it, so it may not depend on them). The compiler uses the header only
# where every macro of its compile is defined alike.
function(zr_precompile_group group)
  cmake_parse_arguments(ARG "" "" "LINK" ${ARGN})
  get_property(targets GLOBAL PROPERTY ZR_PCH_TARGETS_${group})
  get_property(headers GLOBAL PROPERTY ZR_PCH_HEADERS_${group})
  if(NOT targets OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  list(REMOVE_DUPLICATES headers)
  set(outside "")
  set(own "")
  foreach(h IN LISTS headers)
    if(h MATCHES "^<")
      list(APPEND outside "${h}")
    else()
      list(APPEND own "\"${h}\"")
    endif()
  endforeach()
  set(donor zr_pch_${group})
  add_library(${donor} OBJECT ${PROJECT_SOURCE_DIR}/cmake/PrecompiledDonor.cpp)
  target_include_directories(${donor} PRIVATE ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${donor} PRIVATE ${ARG_LINK})
  zr_own_warnings(${donor})
  target_precompile_headers(${donor} PRIVATE ${outside} ${own})
  # The generated component tables come first.
  add_dependencies(${donor} zr_contexts_generated)
  foreach(t IN LISTS targets)
    target_precompile_headers(${t} REUSE_FROM ${donor})
    if("FixturesDir.h" IN_LIST headers)
      set_property(TARGET ${t} PROPERTY ZR_FIXTURES_IN_PCH ON)
    endif()
    if(group STREQUAL "tests")
      # Those that read OpenSSL read only what they include, and the fixture folder's header.
      get_target_property(sources ${t} SOURCES)
      foreach(src IN LISTS sources)
        if(src MATCHES "\\.cpp$" AND EXISTS ${src})
          zr_reads_openssl(${src} openssl)
          if(openssl)
            set_source_files_properties(${src} TARGET_DIRECTORY ${t} PROPERTIES
              SKIP_PRECOMPILE_HEADERS ON COMPILE_OPTIONS -includeFixturesDir.h)
          endif()
        endif()
      endforeach()
    endif()
  endforeach()
endfunction()

zr_precompile(zr_battle
  <memory> <type_traits> <compare> <concepts> <new> <bit> <tuple> <ostream> <ios> <iosfwd> <cwchar>
  <exception> <typeinfo> <cstdint> <clocale> <cctype> <string> <initializer_list> <string_view>
  <numbers> <cstdlib> <cstdio> <cerrno> <system_error> <stdexcept> <streambuf> <cwctype> <climits>
  <utility> <vector> <set> <map> <unordered_map> <cstddef> <span> <array> <any> <ratio> <limits>
  <ctime> <unordered_set> <optional> <deque> <functional> <nlohmann/json_fwd.hpp> <cmath> <cstring>
  <algorithm> <nlohmann/json.hpp> <iterator> <numeric> <nlohmann/adl_serializer.hpp> <forward_list>
  <valarray> <version> <cassert> <filesystem> <locale> <iomanip> <sstream> <istream> <codecvt>
  <ranges> <nlohmann/byte_container_with_subtype.hpp> <nlohmann/ordered_map.hpp>
  contexts/BattleContext.h platform/ecs/Context.h platform/ecs/Collector.h platform/ecs/Group.h
  platform/ecs/Event.h platform/ecs/Matcher.h platform/ecs/OrderedEntitySet.h platform/ecs/Entity.h
  platform/ecs/Component.h contexts/BattleEntity.h contexts/BattleComponents.h
  contexts/SharedComponents.h game/contexts/battle/BattleFieldTypes.h game/base/GameEnums.h
  game/base/EnumNames.h game/base/Preprocessor.h game/base/ZRException.h
  game/base/gamedata/IGameData.h game/base/gamedata/DataTable.h game/base/gamedata/Base.h
  game/base/gamedata/JsonFields.h game/base/json/Record.h game/base/json/Error.h
  game/base/json/Value.h game/base/gamedata/TableKey.h game/battle/step/StepContext.h
  game/base/gamedata/UnlockBase.h game/base/gamedata/SkillRecords.h
  game/base/gamedata/PassiveEffectRecords.h game/base/gamedata/RecordEnums.h
  game/base/gamedata/UnitRecords.h game/base/gamedata/UnlockState.h game/base/gamedata/ValuFields.h
  game/base/types/Valu.h game/battle/LogicService.h game/viewdata/BattleEnums.h
  contexts/BattleManagerContext.h contexts/BattleManagerEntity.h contexts/BattleManagerComponents.h
  game/contexts/battlemanager/BattleManagerTypes.h game/contexts/ContextTypes.h
  contexts/WorldContext.h contexts/WorldEntity.h contexts/WorldComponents.h
  game/contexts/world/WorldTypes.h game/contexts/Feature.h platform/ecs/Systems.h)
zr_precompile(zr_ui
  <cstdint> <map> <type_traits> <compare> <concepts> <new> <initializer_list> <tuple> <memory>
  <bit> <ostream> <ios> <iosfwd> <cwchar> <exception> <typeinfo> <clocale> <cctype> <string>
  <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <system_error> <stdexcept> <streambuf>
  <cwctype> <climits> <vector> <any> <ratio> <limits> <ctime> <unordered_map> <unordered_set>
  <optional> <utility> <algorithm> <sstream> <istream> <functional> <array> <cmath> <cstddef>
  <span> <deque> <nlohmann/json_fwd.hpp> <cstring> <variant> <typeindex>
  platform/ecs/Component.h contexts/SharedComponents.h game/base/GameEnums.h game/base/EnumNames.h
  game/base/Preprocessor.h game/base/ZRException.h game/contexts/ContextTypes.h
  contexts/WorldComponents.h game/contexts/world/WorldTypes.h platform/engine/ObjectRef.h
  platform/engine/SceneObject.h platform/engine/UIControls.h game/base/Log.h
  platform/engine/Controls.h platform/engine/EventSystem.h platform/engine/Input.h
  platform/ecs/Context.h platform/ecs/Collector.h platform/ecs/Group.h platform/ecs/Event.h
  platform/ecs/Matcher.h platform/ecs/OrderedEntitySet.h platform/ecs/Entity.h
  contexts/WorldContext.h contexts/WorldEntity.h game/base/gamedata/DataTable.h
  game/base/gamedata/Base.h game/base/gamedata/JsonFields.h game/base/json/Record.h
  game/base/json/Error.h game/base/json/Value.h game/ui/framework/EventInterfaces.h
  game/views/field/ViewEvents.h game/base/gamedata/TableKey.h game/base/gamedata/UnlockBase.h
  game/base/gamedata/IGameData.h game/base/gamedata/RecordEnums.h game/base/types/Ids.h
  platform/engine/Tweener.h platform/engine/Tween.h game/base/gamedata/UnlockState.h
  game/base/gamedata/ValuFields.h game/base/types/Valu.h game/base/text/Format.h
  game/base/json/Document.h game/base/gamedata/Records.h game/base/encoding/NumberParse.h
  game/protocol/BattleSpawn.h game/protocol/Json.h game/meta/AssetService.h
  game/world/WorldFacade.h game/contexts/ContextRecords.h game/protocol/AccountReplies.h
  game/protocol/DungeonReplies.h game/protocol/FuncRes.h game/protocol/BaseTypes.h
  game/protocol/EmbassyReplies.h game/protocol/EventReplies.h game/protocol/FieldArenaReplies.h
  game/protocol/SocialReplies.h game/protocol/UnitReplies.h game/protocol/ProfileRecords.h
  game/protocol/ShopReplies.h game/protocol/Requests.h game/base/gamedata/AsmtRecords.h
  game/base/gamedata/RewardRecords.h game/base/gamedata/SpawnRecords.h game/protocol/Catalogue.h
  game/protocol/TypedCall.h game/world/WorldServer.h game/backend/Reply.h
  game/world/WorldServices.h platform/engine/ParamAnimator.h)
zr_precompile(zr_views
  <memory> <type_traits> <compare> <concepts> <new> <bit> <tuple> <ostream> <ios> <iosfwd> <cwchar>
  <exception> <typeinfo> <cstdint> <clocale> <cctype> <string> <initializer_list> <string_view>
  <numbers> <cstdlib> <cstdio> <cerrno> <system_error> <stdexcept> <streambuf> <cwctype> <climits>
  <vector> <optional> <unordered_map> <unordered_set> <utility> <nlohmann/json.hpp> <iterator>
  <functional> <array> <map> <forward_list> <algorithm> <valarray> <version> <cmath> <numeric>
  <cassert> <nlohmann/json_fwd.hpp> <cstring> <cstddef> <filesystem> <any> <ratio> <limits>
  <locale> <ctime> <iomanip> <span> <sstream> <istream> <codecvt> <ranges>
  game/views/BattleViewBase.h game/views/EntityLinkerComp.h game/views/UnitViewParts.h
  contexts/BattleManagerComponents.h platform/ecs/Component.h contexts/SharedComponents.h
  game/contexts/battlemanager/BattleManagerTypes.h contexts/BattleContext.h
  game/contexts/ContextTypes.h platform/engine/Effects.h platform/engine/SceneObject.h
  platform/engine/ParamAnimator.h game/views/SceneFind.h platform/engine/Skeleton.h
  contexts/BattleEntity.h platform/ecs/Context.h contexts/BattleComponents.h
  platform/ecs/Collector.h game/contexts/battle/BattleFieldTypes.h platform/ecs/Group.h
  platform/ecs/Event.h platform/ecs/Matcher.h platform/ecs/OrderedEntitySet.h platform/ecs/Entity.h
  game/views/UnitViewServices.h game/views/ViewTypes.h game/base/res/EngineResourceHelper.h
  game/base/GameEnums.h game/meta/AssetService.h game/base/EnumNames.h game/base/Preprocessor.h
  game/base/ZRException.h game/meta/AssetPackage.h game/base/gamedata/RecordEnums.h
  platform/engine/Tween.h)
zr_precompile(zr_world
  <cstdint> <vector> <type_traits> <compare> <concepts> <new> <initializer_list> <bit> <span>
  <array> <cstddef> <numbers> <string> <cwchar> <clocale> <iosfwd> <cctype> <string_view> <cstdlib>
  <cstdio> <cerrno> <memory> <tuple> <ostream> <ios> <exception> <typeinfo> <system_error>
  <stdexcept> <streambuf> <cwctype> <climits> <optional> <unordered_map> <unordered_set> <utility>
  <nlohmann/json_fwd.hpp> <map> <cmath> <limits> <cstring> <algorithm> <functional> <deque>
  contexts/WorldEntity.h platform/ecs/Entity.h contexts/WorldEntityIndices.h
  contexts/WorldContext.h platform/ecs/Context.h platform/ecs/Component.h
  contexts/WorldComponents.h contexts/SharedComponents.h game/contexts/world/WorldTypes.h
  game/contexts/ContextTypes.h platform/ecs/Collector.h platform/ecs/Group.h platform/ecs/Event.h
  platform/ecs/Matcher.h platform/ecs/OrderedEntitySet.h game/base/types/Valu.h
  game/base/GameEnums.h game/base/EnumNames.h game/base/Preprocessor.h game/base/ZRException.h
  game/base/gamedata/JsonFields.h game/base/json/Record.h game/base/json/Error.h
  contexts/WorldMatcher.h game/base/json/Value.h game/protocol/FuncRes.h game/protocol/BaseTypes.h
  game/protocol/Json.h game/base/json/Document.h game/backend/Reply.h
  game/contexts/ContextRecords.h game/protocol/AccountReplies.h game/protocol/DungeonReplies.h
  game/protocol/BattleSpawn.h game/base/Log.h game/base/gamedata/AsmtRecords.h
  game/base/gamedata/DataTable.h game/base/gamedata/Base.h game/base/gamedata/TableKey.h
  game/protocol/EmbassyReplies.h game/protocol/EventReplies.h game/base/gamedata/UnlockBase.h
  game/base/gamedata/IGameData.h game/protocol/FieldArenaReplies.h game/protocol/SocialReplies.h
  game/base/gamedata/RecordEnums.h game/protocol/UnitReplies.h game/base/gamedata/RewardRecords.h
  game/base/gamedata/ValuFields.h game/protocol/ProfileRecords.h game/base/gamedata/UnlockState.h
  game/protocol/ShopReplies.h game/base/types/Ids.h game/protocol/Requests.h
  game/base/gamedata/PassiveEffectRecords.h game/base/gamedata/SpawnRecords.h
  game/base/gamedata/Records.h game/base/encoding/NumberParse.h game/world/WorldFacade.h
  game/protocol/Catalogue.h game/protocol/TypedCall.h game/world/WorldServer.h
  game/world/WorldServices.h)
# The scripted player and its tour read what the client does.
zr_precompile(zr_play)
zr_precompile(zr_app
  <cstdint> <functional> <type_traits> <new> <tuple> <compare> <concepts> <typeinfo>
  <unordered_map> <initializer_list> <vector> <array> <cstdlib> <string> <cwchar> <clocale>
  <iosfwd> <cctype> <string_view> <numbers> <cstdio> <cerrno> <map> <memory> <bit> <ostream> <ios>
  <exception> <system_error> <stdexcept> <streambuf> <cwctype> <climits> <cstddef> <utility> <span>
  <filesystem> <locale> <iomanip> <sstream> <any> <istream> <ratio> <codecvt> <limits> <ctime>
  <unordered_set> <variant> <optional> <nlohmann/json_fwd.hpp> <cmath> <cstring> <chrono>
  <algorithm> <set> <deque> <nlohmann/json.hpp> <iterator> <numeric> <nlohmann/adl_serializer.hpp>
  <forward_list> <valarray> <version> <cassert> <ranges> <nlohmann/byte_container_with_subtype.hpp>
  <nlohmann/ordered_map.hpp>
  platform/ecs/Context.h contexts/WorldComponents.h platform/ecs/Collector.h platform/ecs/Group.h
  game/contexts/world/WorldTypes.h platform/ecs/Event.h platform/ecs/Matcher.h
  platform/ecs/OrderedEntitySet.h game/contexts/start/StartTypes.h platform/ecs/Entity.h
  platform/ecs/Component.h contexts/BattleComponents.h contexts/SharedComponents.h
  game/contexts/battle/BattleFieldTypes.h platform/engine/SoundManager.h game/base/GameEnums.h
  game/base/EnumNames.h game/base/Preprocessor.h game/base/ZRException.h game/contexts/Feature.h
  platform/ecs/Systems.h game/contexts/ContextTypes.h game/base/gamedata/RecordEnums.h
  game/base/gamedata/JsonFields.h game/base/json/Record.h game/base/json/Error.h
  game/base/json/Value.h game/base/types/Valu.h game/base/gamedata/Base.h
  game/base/gamedata/TableKey.h game/root/Contexts.h contexts/BattleFwd.h
  contexts/BattleManagerFwd.h contexts/InputFwd.h contexts/MetaFwd.h contexts/StartFwd.h
  contexts/VillageFwd.h contexts/WorldFwd.h platform/engine/Clock.h platform/engine/UIControls.h
  platform/engine/SceneObject.h game/meta/AssetService.h game/base/Log.h game/base/text/Format.h
  platform/engine/Input.h contexts/WorldContext.h contexts/WorldEntity.h)
zr_precompile(zr_contexts
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <unordered_map>
  <iosfwd> <cctype> <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <memory>
  <bit> <tuple> <ostream> <ios> <exception> <typeinfo> <system_error> <stdexcept> <streambuf>
  <cwctype> <climits> <utility> <vector> <cstddef> <span> <array> <unordered_set> <optional>
  game/contexts/ContextTypes.h platform/ecs/Matcher.h platform/ecs/Entity.h
  platform/ecs/Component.h contexts/SharedComponents.h)
zr_precompile(zr_base
  <array> <compare> <concepts> <type_traits> <initializer_list> <new> <cstdint> <functional>
  <tuple> <typeinfo> <unordered_map> <vector> <cstdlib> <map> <memory> <bit> <ostream> <ios>
  <cmath> <limits> <iosfwd> <cwchar> <exception> <clocale> <utility> <cctype> <string>
  <string_view> <numbers> <cstdio> <algorithm> <cerrno> <system_error> <stdexcept> <deque>
  <streambuf> <cwctype> <climits> <optional> <numeric> <span> <ratio> <nlohmann/json_fwd.hpp>
  <ctime> <sstream> <istream> <cstddef> <cstring> <nlohmann/json.hpp> <iterator> <forward_list>
  <valarray> <version> <cassert> <filesystem> <locale> <iomanip> <codecvt> <ranges> <any>
  game/base/gamedata/RecordRegistry.h game/base/GameEnums.h game/base/EnumNames.h
  game/base/Preprocessor.h game/base/ZRException.h game/base/gamedata/IGameData.h
  game/base/gamedata/DataTable.h game/base/gamedata/Base.h game/base/gamedata/JsonFields.h
  game/base/json/Record.h game/base/json/Error.h game/base/json/Value.h
  game/base/gamedata/TableKey.h game/base/gamedata/UnlockBase.h)
zr_precompile(zr_engine
  <type_traits> <cstdint> <limits> <concepts> <compare> <ios> <iosfwd> <cwchar> <exception>
  <typeinfo> <new> <clocale> <cctype> <string> <initializer_list> <string_view> <numbers> <cstdlib>
  <cstdio> <cerrno> <system_error> <stdexcept> <streambuf> <cwctype> <ostream> <functional> <tuple>
  <unordered_map> <vector> <array> <memory> <bit> <climits> <algorithm> <optional>
  platform/engine/SceneObject.h)
zr_precompile(zr_backend
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <nlohmann/json.hpp>
  <algorithm> <cstddef> <functional> <tuple> <typeinfo> <unordered_map> <vector> <array> <iterator>
  <streambuf> <system_error> <stdexcept> <exception> <memory> <bit> <ostream> <ios> <cwctype>
  <climits> <numeric> <limits> <utility> <nlohmann/adl_serializer.hpp> <forward_list> <map>
  <valarray> <cmath> <version> <cassert> <nlohmann/json_fwd.hpp> <cstring> <filesystem> <ratio>
  <ctime> <locale> <iomanip> <sstream> <istream> <codecvt> <ranges> <optional> <span>
  <nlohmann/byte_container_with_subtype.hpp> <nlohmann/ordered_map.hpp> <any>
  game/base/json/Document.h game/base/json/Value.h game/base/json/Record.h game/base/Preprocessor.h
  game/base/json/Error.h game/base/ZRException.h game/base/gamedata/JsonFields.h)
zr_precompile(zr_meta
  <functional> <type_traits> <new> <tuple> <compare> <concepts> <typeinfo> <unordered_map>
  <initializer_list> <vector> <array> <cstdlib> <optional> <exception> <string> <cwchar> <cstdint>
  <clocale> <iosfwd> <cctype> <string_view> <numbers> <cstdio> <cerrno> <algorithm> <cstddef>
  <streambuf> <system_error> <stdexcept> <memory> <bit> <ostream> <ios> <cwctype> <climits>
  <limits> <utility> <map> <cmath> <nlohmann/json_fwd.hpp> <cstring> <ratio> <ctime> <sstream>
  <istream> <span>
  platform/engine/SceneObject.h game/base/json/Value.h game/base/Preprocessor.h
  game/base/GameEnums.h game/base/ZRException.h game/base/EnumNames.h game/base/Log.h)
zr_precompile(zr_protocol
  <cstdint> <string> <cwchar> <type_traits> <compare> <concepts> <new> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <vector> <memory> <bit>
  <tuple> <ostream> <ios> <exception> <typeinfo> <system_error> <stdexcept> <streambuf> <cwctype>
  <climits> <optional> <nlohmann/json_fwd.hpp> <map> <cstddef> <array> <cstring> <cmath> <limits>
  <unordered_map> <utility> <nlohmann/json.hpp> <algorithm> <functional> <iterator> <numeric>
  <nlohmann/adl_serializer.hpp> <forward_list> <valarray> <version> <cassert> <filesystem> <ratio>
  <ctime> <locale> <iomanip> <sstream> <istream> <codecvt> <ranges> <span>
  <nlohmann/byte_container_with_subtype.hpp> <nlohmann/ordered_map.hpp> <any>
  game/protocol/Json.h game/base/ZRException.h game/base/json/Document.h game/base/json/Value.h
  game/base/json/Record.h game/base/Preprocessor.h game/base/json/Error.h game/protocol/FuncRes.h
  game/protocol/BaseTypes.h game/base/GameEnums.h game/base/EnumNames.h game/base/types/Valu.h
  game/base/gamedata/JsonFields.h game/base/json/RecordFields.h game/base/json/RecordWrite.h)

zr_precompile(zr_input
  <memory> <type_traits> <compare> <concepts> <new> <bit> <tuple> <ostream> <ios> <iosfwd> <cwchar>
  <exception> <typeinfo> <cstdint> <clocale> <cctype> <string> <initializer_list> <string_view>
  <numbers> <cstdlib> <cstdio> <cerrno> <system_error> <stdexcept> <streambuf> <cwctype> <climits>
  <vector> <map> <unordered_map> <cstddef> <utility> <span> <array> <optional> <unordered_set>
  <functional> <algorithm> <any> <ratio> <limits> <ctime> <nlohmann/json_fwd.hpp> <cmath> <cstring>
  <deque>
  game/input/CommandSystem.h contexts/InputContext.h platform/ecs/Context.h
  platform/ecs/Collector.h platform/ecs/Group.h platform/ecs/Event.h platform/ecs/Matcher.h
  platform/ecs/OrderedEntitySet.h platform/ecs/Entity.h platform/ecs/Component.h
  contexts/InputEntity.h contexts/InputComponents.h game/contexts/input/InputTypes.h
  game/contexts/ContextTypes.h game/input/InputPorts.h contexts/WorldFwd.h platform/ecs/Systems.h
  contexts/SharedComponents.h game/protocol/FuncRes.h game/protocol/BaseTypes.h
  game/base/GameEnums.h game/base/EnumNames.h game/base/types/Valu.h game/base/Preprocessor.h
  game/base/ZRException.h game/base/gamedata/JsonFields.h game/base/json/Record.h
  game/base/json/Error.h contexts/InputMatcher.h contexts/WorldContext.h game/base/json/Value.h
  contexts/WorldEntity.h game/protocol/Json.h contexts/WorldComponents.h game/base/json/Document.h
  game/contexts/world/WorldTypes.h game/backend/Reply.h game/base/Log.h
  game/base/gamedata/RecordEnums.h game/root/Contexts.h contexts/BattleFwd.h
  contexts/BattleManagerFwd.h contexts/InputFwd.h game/base/gamedata/AsmtRecords.h
  contexts/MetaFwd.h game/base/gamedata/DataTable.h contexts/StartFwd.h game/base/gamedata/Base.h
  contexts/VillageFwd.h game/base/gamedata/TableKey.h game/base/gamedata/UnlockBase.h
  game/base/gamedata/IGameData.h game/base/gamedata/RewardRecords.h game/base/gamedata/ValuFields.h
  game/base/gamedata/UnlockState.h game/base/types/Ids.h)
zr_precompile(zr_start
  <cstdint> <functional> <optional> <type_traits> <exception> <memory> <typeinfo> <new>
  <initializer_list> <concepts> <compare> <string> <tuple> <ostream> <cwchar> <ios> <clocale>
  <iosfwd> <cctype> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <vector> <bit>
  <system_error> <utility> <map> <streambuf> <stdexcept> <cwctype> <climits> <span> <unordered_map>
  <array> <unordered_set> <cstddef> <variant> <nlohmann/json_fwd.hpp> <cmath> <limits> <cstring>
  <nlohmann/json.hpp> <algorithm> <iterator> <numeric> <forward_list> <valarray> <version>
  <cassert> <filesystem> <ratio> <ctime> <locale> <iomanip> <sstream> <istream> <codecvt> <ranges>
  <any> <chrono>
  game/contexts/start/StartTypes.h game/contexts/ContextTypes.h game/base/GameEnums.h
  contexts/StartContext.h game/base/EnumNames.h platform/ecs/Context.h game/base/Preprocessor.h
  game/base/ZRException.h platform/ecs/Collector.h platform/ecs/Group.h platform/ecs/Event.h
  platform/ecs/Matcher.h platform/ecs/OrderedEntitySet.h platform/ecs/Entity.h
  platform/ecs/Component.h contexts/StartEntity.h contexts/StartComponents.h
  game/backend/liveops/ContOpenQueries.h game/backend/liveops/GameOpera.h
  game/backend/LiveOpsDocs.h game/backend/liveops/ChatServer.h game/base/gamedata/JsonFields.h
  game/base/json/Record.h game/base/json/Error.h game/base/json/Value.h game/base/types/IMessage.h
  game/base/types/Valu.h game/base/gamedata/ContOpenRecords.h game/base/gamedata/Base.h
  game/base/gamedata/TableKey.h contexts/StartMatcher.h game/backend/GameServer.h
  game/backend/ApiServer.h game/backend/AppServer.h game/backend/AppControl.h
  game/backend/Envelope.h game/backend/Reply.h game/base/json/Document.h game/protocol/FuncRes.h
  game/protocol/BaseTypes.h game/protocol/Json.h platform/engine/Clock.h
  platform/engine/WebRequest.h game/backend/ServerHost.h game/start/StartFacade.h
  game/protocol/AccountReplies.h game/protocol/DungeonReplies.h game/protocol/BattleSpawn.h
  game/protocol/EmbassyReplies.h game/protocol/EventReplies.h game/protocol/FieldArenaReplies.h
  game/protocol/SocialReplies.h game/protocol/UnitReplies.h game/protocol/ProfileRecords.h
  game/protocol/ShopReplies.h)
zr_precompile(zr_services
  <chrono> <memory> <ratio> <type_traits> <cstdint> <limits> <ctime> <bit> <concepts> <compare>
  <sstream> <istream> <ios> <iosfwd> <cwchar> <exception> <typeinfo> <new> <clocale> <cctype>
  <string> <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <system_error>
  <stdexcept> <climits> <streambuf> <cwctype> <ostream> <functional> <tuple> <unordered_map>
  <vector> <array> <optional> <algorithm> <cmath> <numeric> <utility> <map>
  game/services/sound/SoundAssets.h game/services/sound/SoundManager.h
  platform/engine/SoundManager.h game/base/Log.h game/base/ZRException.h)
zr_precompile(zr_viewdata
  <optional> <type_traits> <functional> <exception> <typeinfo> <tuple> <new> <initializer_list>
  <concepts> <compare> <unordered_map> <string> <cwchar> <cstdint> <vector> <array> <clocale>
  <iosfwd> <cctype> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <any> <ratio> <limits>
  <ctime> <utility> <stdexcept> <cmath> <memory> <bit> <ostream> <ios> <system_error> <streambuf>
  <cwctype> <algorithm> <climits> <numeric> <span> <cstring> <cstddef> <iterator>
  <nlohmann/json.hpp> <forward_list> <map> <valarray> <version> <cassert> <nlohmann/json_fwd.hpp>
  <filesystem> <locale> <iomanip> <sstream> <istream> <codecvt> <ranges>
  game/viewdata/AssetPaths.h game/base/GameEnums.h game/base/EnumNames.h game/base/Preprocessor.h
  game/base/ZRException.h game/meta/AssetPackage.h game/base/res/EngineResourceHelper.h
  game/meta/AssetService.h platform/engine/SceneObject.h)

# The test programs: GoogleTest, the fixture folder and what their areas share.
zr_precompile(test_game_battle
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <algorithm> <functional>
  <tuple> <typeinfo> <unordered_map> <vector> <array> <memory> <bit> <ostream> <ios> <exception>
  <system_error> <stdexcept> <streambuf> <cwctype> <climits> <utility> <iostream> <istream>
  <limits> <locale> <ctime> <condition_variable> <ratio> <stop_token> <atomic> <semaphore> <mutex>
  <any> <optional> <variant> <gtest/gtest.h> <cstddef> <sstream> <iomanip> <map> <set> <iterator>
  <cassert> <cmath> <nlohmann/json.hpp> <numeric> <forward_list> <deque> <valarray> <version>
  <filesystem> <codecvt> <ranges> <span> <unordered_set> <typeindex> <nlohmann/json_fwd.hpp>
  <cstring>
  FixturesDir.h game/battle/systems/StepFixture.h game/battle/BattleFixture.h
  game/battle/RecordingRandom.h game/base/meta/RandomService.h game/base/ZRException.h
  contexts/BattleEntityIndices.h contexts/BattleContext.h platform/ecs/Context.h
  platform/ecs/Collector.h platform/ecs/Group.h platform/ecs/Event.h platform/ecs/Matcher.h
  platform/ecs/OrderedEntitySet.h platform/ecs/Entity.h platform/ecs/Component.h
  contexts/BattleEntity.h contexts/BattleComponents.h contexts/SharedComponents.h
  game/contexts/battle/BattleFieldTypes.h game/base/GameEnums.h game/base/EnumNames.h
  game/base/Preprocessor.h contexts/WorldEntity.h contexts/WorldComponents.h
  game/contexts/world/WorldTypes.h game/contexts/ContextTypes.h game/base/gamedata/GameDataSO.h
  game/base/gamedata/IGameData.h game/base/gamedata/DataTable.h game/base/gamedata/Base.h
  game/base/gamedata/JsonFields.h game/base/json/Record.h game/base/json/Error.h
  game/base/json/Value.h game/base/gamedata/TableKey.h game/base/gamedata/UnlockBase.h
  game/base/gamedata/UnitRecords.h game/base/gamedata/PassiveEffectRecords.h
  game/base/gamedata/RecordEnums.h game/base/gamedata/SkillRecords.h
  game/base/gamedata/UnlockState.h game/base/gamedata/ValuFields.h game/base/types/Valu.h
  game/battle/LogicService.h game/viewdata/BattleEnums.h contexts/BattleManagerContext.h
  contexts/BattleManagerEntity.h contexts/BattleManagerComponents.h
  game/contexts/battlemanager/BattleManagerTypes.h contexts/WorldContext.h game/root/Contexts.h
  contexts/BattleFwd.h contexts/BattleManagerFwd.h contexts/InputFwd.h contexts/MetaFwd.h
  contexts/StartFwd.h contexts/VillageFwd.h contexts/WorldFwd.h contexts/BattleMatcher.h
  game/battle/Assembly.h platform/engine/SceneObject.h game/battle/manager/ManagerEnv.h
  game/base/BattleStateEnums.h game/battle/step/StepContext.h
  game/battle/systems/BattleSystems.h game/contexts/Feature.h platform/ecs/Systems.h)
zr_precompile(test_game_ui
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <gtest/gtest.h> <cstddef>
  <limits> <memory> <bit> <tuple> <ostream> <ios> <exception> <typeinfo> <system_error> <stdexcept>
  <streambuf> <cwctype> <climits> <vector> <sstream> <istream> <iostream> <locale> <ctime>
  <condition_variable> <ratio> <stop_token> <atomic> <semaphore> <mutex> <any> <optional> <variant>
  <functional> <unordered_map> <array> <utility> <iomanip> <map> <set> <iterator> <cassert>
  <filesystem> <codecvt> <span> <coroutine> <nlohmann/json.hpp> <numeric> <forward_list> <valarray>
  <unordered_set> <version> <ranges> <deque> <typeindex> <algorithm> <nlohmann/json_fwd.hpp>
  <cmath> <cstring> <list> <chrono>
  FixturesDir.h platform/ecs/Context.h platform/ecs/Collector.h game/meta/AssetBundleService.h
  platform/ecs/Group.h platform/ecs/Event.h game/meta/AssetBundleDownload.h platform/ecs/Matcher.h
  platform/ecs/OrderedEntitySet.h game/meta/AssetService.h platform/ecs/Entity.h
  platform/engine/Task.h platform/ecs/Component.h game/meta/AssetPackage.h
  contexts/SharedComponents.h game/contexts/ContextTypes.h game/base/EnumNames.h
  game/base/Preprocessor.h game/base/ZRException.h game/base/gamedata/RecordEnums.h
  game/base/GameEnums.h game/base/res/EngineResourceHelper.h game/base/gamedata/Bundle.h
  game/base/gamedata/GameDataSO.h game/base/gamedata/IGameData.h game/base/gamedata/DataTable.h
  contexts/WorldComponents.h game/base/gamedata/Base.h game/contexts/world/WorldTypes.h
  platform/engine/ObjectRef.h platform/engine/SceneObject.h platform/engine/UIControls.h
  game/base/gamedata/TableKey.h game/base/gamedata/UnlockBase.h game/base/types/Valu.h
  game/base/gamedata/JsonFields.h game/base/json/Document.h game/base/gamedata/Records.h
  game/base/json/Record.h game/base/Log.h game/base/encoding/NumberParse.h game/base/json/Error.h
  game/base/json/Value.h game/base/gamedata/RecordRegistry.h platform/engine/Controls.h
  platform/engine/EventSystem.h platform/engine/Input.h game/ui/controls/FrameComponents.h
  game/ui/framework/EventManager.h game/ui/framework/EventInterfaces.h
  game/views/field/ViewEvents.h platform/engine/ParamAnimator.h platform/engine/Clock.h
  platform/engine/FrameLoop.h platform/engine/Tween.h platform/engine/Tweener.h
  contexts/WorldContext.h contexts/WorldEntity.h game/protocol/AccountReplies.h
  game/protocol/DungeonReplies.h game/protocol/BattleSpawn.h game/protocol/Json.h
  game/protocol/FuncRes.h game/protocol/BaseTypes.h game/protocol/EmbassyReplies.h
  game/protocol/EventReplies.h game/protocol/FieldArenaReplies.h game/protocol/SocialReplies.h
  game/protocol/UnitReplies.h game/protocol/ProfileRecords.h game/protocol/ShopReplies.h
  game/base/gamedata/RewardRecords.h game/base/gamedata/ValuFields.h
  game/base/gamedata/SpawnRecords.h game/base/gamedata/UnlockState.h game/world/WorldServices.h
  game/world/WorldFacade.h game/contexts/ContextRecords.h game/protocol/Requests.h
  game/base/types/Ids.h game/base/gamedata/AsmtRecords.h game/protocol/Catalogue.h
  game/protocol/TypedCall.h game/world/WorldServer.h game/backend/Reply.h game/world/AreaFixture.h
  contexts/WorldEntityIndices.h game/base/gamedata/FixturePack.h game/base/gamedata/MiscRecords.h
  game/world/WorldGameLog.h)
zr_precompile(test_game_world
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <algorithm> <functional>
  <tuple> <typeinfo> <unordered_map> <vector> <array> <memory> <bit> <ostream> <ios> <exception>
  <system_error> <stdexcept> <streambuf> <cwctype> <climits> <utility> <iostream> <istream>
  <limits> <locale> <ctime> <condition_variable> <ratio> <stop_token> <atomic> <semaphore> <mutex>
  <any> <optional> <variant> <gtest/gtest.h> <cstddef> <sstream> <iomanip> <map> <set> <iterator>
  <cassert> <cmath> <nlohmann/json_fwd.hpp> <cstring> <deque> <span> <unordered_set>
  <nlohmann/json.hpp> <numeric> <forward_list> <valarray> <version> <filesystem> <codecvt> <ranges>
  <typeindex>
  FixturesDir.h game/backend/liveops/GameOpera.h game/backend/LiveOpsDocs.h
  game/backend/liveops/ChatServer.h game/base/gamedata/JsonFields.h game/base/json/Record.h
  game/base/Preprocessor.h game/base/json/Error.h game/base/ZRException.h game/base/json/Value.h
  game/base/types/IMessage.h game/base/types/Valu.h game/base/GameEnums.h game/base/EnumNames.h
  game/base/gamedata/ContOpenRecords.h game/base/gamedata/Base.h game/base/gamedata/TableKey.h
  game/base/gamedata/AsmtRecords.h game/base/gamedata/DataTable.h game/base/gamedata/UnlockBase.h
  game/world/AreaFixture.h game/base/gamedata/IGameData.h game/base/gamedata/RecordEnums.h
  game/base/gamedata/RewardRecords.h game/base/gamedata/ValuFields.h
  game/base/gamedata/UnlockState.h game/base/types/Ids.h contexts/WorldEntityIndices.h
  contexts/WorldContext.h platform/ecs/Context.h platform/ecs/Collector.h platform/ecs/Group.h
  platform/ecs/Event.h platform/ecs/Matcher.h platform/ecs/OrderedEntitySet.h platform/ecs/Entity.h
  platform/ecs/Component.h contexts/WorldEntity.h contexts/WorldComponents.h
  contexts/SharedComponents.h game/contexts/world/WorldTypes.h game/contexts/ContextTypes.h
  game/base/Log.h game/world/WorldFacade.h game/contexts/ContextRecords.h
  game/protocol/AccountReplies.h game/protocol/DungeonReplies.h game/protocol/BattleSpawn.h
  game/protocol/Json.h game/base/json/Document.h game/protocol/FuncRes.h
  game/base/gamedata/FixturePack.h game/protocol/BaseTypes.h game/base/gamedata/MiscRecords.h
  game/protocol/EmbassyReplies.h game/protocol/EventReplies.h game/protocol/FieldArenaReplies.h
  game/protocol/SocialReplies.h game/protocol/UnitReplies.h game/protocol/ProfileRecords.h
  game/protocol/ShopReplies.h game/protocol/Requests.h game/base/gamedata/Records.h
  game/base/encoding/NumberParse.h game/base/gamedata/SpawnRecords.h game/protocol/Catalogue.h
  game/protocol/TypedCall.h game/world/WorldServer.h game/backend/Reply.h
  game/world/WorldServices.h game/backend/liveops/ContOpenQueries.h game/base/gamedata/Bundle.h
  game/base/gamedata/GameDataSO.h game/base/gamedata/RecordRegistry.h
  game/base/gamedata/UnitRecords.h game/base/gamedata/PassiveEffectRecords.h
  game/base/gamedata/SkillRecords.h game/world/WorldGameLog.h)
zr_precompile(test_game_views
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <algorithm> <functional>
  <tuple> <typeinfo> <unordered_map> <vector> <array> <memory> <bit> <ostream> <ios> <exception>
  <system_error> <stdexcept> <streambuf> <cwctype> <climits> <utility> <iostream> <istream>
  <limits> <locale> <ctime> <condition_variable> <ratio> <stop_token> <atomic> <semaphore> <mutex>
  <any> <optional> <variant> <gtest/gtest.h> <cstddef> <sstream> <iomanip> <map> <set> <iterator>
  <cassert> <cmath> <numeric> <nlohmann/json_fwd.hpp> <cstring> <span> <unordered_set>
  FixturesDir.h platform/engine/ParamAnimator.h platform/engine/SceneObject.h
  contexts/BattleContext.h platform/ecs/Context.h platform/ecs/Collector.h platform/ecs/Group.h
  platform/ecs/Event.h platform/ecs/Matcher.h platform/ecs/OrderedEntitySet.h platform/ecs/Entity.h
  platform/ecs/Component.h contexts/BattleEntity.h contexts/BattleComponents.h
  contexts/SharedComponents.h game/base/res/EngineResourceHelper.h game/base/GameEnums.h
  game/contexts/battle/BattleFieldTypes.h game/views/ViewTypes.h game/base/gamedata/RecordEnums.h
  game/base/EnumNames.h game/base/Preprocessor.h platform/engine/Tween.h platform/engine/Effects.h
  game/base/ZRException.h game/meta/AssetService.h platform/engine/Skeleton.h
  contexts/BattleEntityIndices.h game/views/UnitViewParts.h contexts/BattleManagerContext.h
  contexts/BattleManagerEntity.h contexts/BattleManagerComponents.h
  game/contexts/battlemanager/BattleManagerTypes.h game/contexts/ContextTypes.h
  game/viewdata/BattleEnums.h game/views/BattleViewBase.h game/views/UnitViewServices.h)
zr_precompile(test_game_base
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <gmock/gmock.h>
  <algorithm> <functional> <tuple> <typeinfo> <unordered_map> <vector> <array> <memory> <bit>
  <ostream> <ios> <exception> <system_error> <stdexcept> <streambuf> <cwctype> <climits> <utility>
  <iostream> <istream> <limits> <locale> <ctime> <condition_variable> <ratio> <stop_token> <atomic>
  <semaphore> <mutex> <any> <optional> <variant> <gtest/gtest.h> <cstddef> <sstream> <iomanip>
  <map> <set> <iterator> <cassert> <cmath> <filesystem> <codecvt> <typeindex> <deque>
  <nlohmann/json_fwd.hpp> <cstring> <numeric> <span> <nlohmann/json.hpp> <forward_list> <valarray>
  <version> <ranges>
  FixturesDir.h game/base/gamedata/GameDataSO.h game/base/GameEnums.h
  game/base/gamedata/IGameData.h game/base/EnumNames.h game/base/gamedata/DataTable.h
  game/base/Preprocessor.h game/base/ZRException.h game/base/gamedata/Base.h
  game/base/gamedata/JsonFields.h game/base/json/Record.h game/base/json/Error.h
  game/base/json/Value.h game/base/gamedata/TableKey.h game/base/gamedata/UnlockBase.h
  game/base/types/Valu.h)
zr_precompile(test_game_backend
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <nlohmann/json.hpp>
  <algorithm> <cstddef> <functional> <tuple> <typeinfo> <unordered_map> <vector> <array> <iterator>
  <streambuf> <system_error> <stdexcept> <exception> <memory> <bit> <ostream> <ios> <cwctype>
  <climits> <numeric> <limits> <utility> <forward_list> <map> <valarray> <cmath> <version>
  <cassert> <nlohmann/json_fwd.hpp> <cstring> <filesystem> <ratio> <ctime> <locale> <iomanip>
  <sstream> <istream> <codecvt> <ranges> <optional> <span> <any> <chrono> <atomic>
  <condition_variable> <stop_token> <semaphore> <iostream> <mutex> <set> <gtest/gtest.h> <variant>
  FixturesDir.h game/base/json/Document.h game/base/json/Value.h game/base/json/Record.h
  game/base/Preprocessor.h game/base/json/Error.h game/base/ZRException.h game/base/GameEnums.h
  game/base/EnumNames.h game/base/types/Valu.h game/base/gamedata/JsonFields.h)
zr_precompile(test_game_meta
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <istream> <ios>
  <exception> <typeinfo> <system_error> <stdexcept> <streambuf> <cwctype> <ostream> <sstream>
  <functional> <tuple> <unordered_map> <vector> <array> <optional> <algorithm> <cstddef> <iterator>
  <memory> <bit> <climits> <numeric> <limits> <utility> <map> <cmath> <cassert>
  <nlohmann/json_fwd.hpp> <cstring> <filesystem> <ratio> <ctime> <locale> <iomanip> <codecvt>
  <span> <any> <gtest/gtest.h> <iostream> <condition_variable> <stop_token> <atomic> <semaphore>
  <mutex> <variant> <set>
  FixturesDir.h game/meta/AssetService.h platform/engine/SceneObject.h game/base/json/Document.h
  game/base/json/Value.h game/base/json/Record.h game/base/Preprocessor.h game/base/json/Error.h
  game/base/ZRException.h game/base/Log.h game/base/GameEnums.h game/base/EnumNames.h)
zr_precompile(test_app
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <functional> <tuple>
  <typeinfo> <unordered_map> <vector> <array> <memory> <bit> <ostream> <ios> <exception>
  <system_error> <stdexcept> <streambuf> <cwctype> <climits> <optional> <unordered_set> <utility>
  <filesystem> <ratio> <limits> <ctime> <locale> <iomanip> <sstream> <istream> <codecvt> <map>
  <nlohmann/json.hpp> <algorithm> <cstddef> <iterator> <numeric> <forward_list> <valarray> <cmath>
  <version> <cassert> <nlohmann/json_fwd.hpp> <cstring> <ranges> <span> <any> <deque> <variant>
  <set> <gtest/gtest.h> <iostream> <condition_variable> <stop_token> <atomic> <semaphore> <mutex>
  <fstream>
  FixturesDir.h contexts/WorldComponents.h platform/ecs/Component.h contexts/SharedComponents.h
  game/contexts/world/WorldTypes.h game/contexts/ContextTypes.h game/contexts/start/StartTypes.h
  platform/engine/SoundManager.h platform/ecs/Context.h platform/ecs/Collector.h
  platform/ecs/Group.h platform/ecs/Event.h platform/ecs/Matcher.h platform/ecs/OrderedEntitySet.h
  platform/ecs/Entity.h game/base/gamedata/JsonFields.h game/base/json/Record.h
  game/base/Preprocessor.h game/base/json/Error.h game/base/ZRException.h game/base/json/Value.h
  game/base/types/Valu.h game/base/GameEnums.h game/base/EnumNames.h game/base/json/Document.h
  platform/engine/SceneObject.h game/protocol/Json.h)
zr_precompile(test_platform_engine
  <string> <cwchar> <type_traits> <compare> <concepts> <new> <cstdint> <clocale> <iosfwd> <cctype>
  <initializer_list> <string_view> <numbers> <cstdlib> <cstdio> <cerrno> <algorithm> <functional>
  <tuple> <typeinfo> <unordered_map> <vector> <array> <memory> <bit> <ostream> <ios> <exception>
  <system_error> <stdexcept> <streambuf> <cwctype> <climits> <utility> <iostream> <istream>
  <limits> <locale> <ctime> <condition_variable> <ratio> <stop_token> <atomic> <semaphore> <mutex>
  <any> <optional> <variant> <gtest/gtest.h> <cstddef> <sstream> <iomanip> <map> <set> <iterator>
  <cassert>
  FixturesDir.h platform/engine/SceneObject.h)

# A precompiled header is used only where every macro of its own compile is defined alike, so
# these read the outside libraries' headers without their packages' macros (the precompiled
# headers hold none of the headers those macros steer); the test programs all have GoogleTest's.
zr_precompile_group(libs ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated)
# OpenSSL's headers declare a global type `UI`, which cannot stand beside the interface's
# namespace of that name: the two library sources that read them read only what they include.
if(TARGET zr_pch_libs)
  set_source_files_properties(${PROJECT_SOURCE_DIR}/src/game/base/encoding/Utils.cpp
    ${PROJECT_SOURCE_DIR}/src/game/backend/gamelog/SignIn.cpp
    TARGET_DIRECTORY zr_base PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endif()
zr_precompile_group(tests ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/generated
  ${PROJECT_SOURCE_DIR}/tests/support LINK GTest::gtest GTest::gmock)
