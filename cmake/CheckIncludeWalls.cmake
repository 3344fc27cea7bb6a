# Holds every #include under a source root to the module walls the build declares:
#
#   cmake -DKB_SOURCE_ROOT=<src> -DKB_WALLS=<build>/IncludeWalls.cmake -P CheckIncludeWalls.cmake
#
# KB_WALLS (written by CMakeLists.txt) lists the folders under the root (KB_DIRS) and, per
# folder, the folders it may include besides its own (KB_USES_<dir>) and the third-party
# header prefixes it may include (KB_HEADERS_<dir>; "*" for the engine modules, which wrap
# them). Every file must belong to a declared folder; a quoted include must name a header
# of the root by its path from the root, in a folder the file's folder may use, and not a
# header of another folder that shows a third-party library (one that includes it, or
# includes such a header: those are internal to their module); an include in angle brackets
# must be of the C++ standard library or an allowed prefix. Prints each breach and fails
# when there is one. Tests and benchmarks are not held to it: they link what they test.

cmake_minimum_required(VERSION 3.25)

if(NOT KB_SOURCE_ROOT OR NOT KB_WALLS)
  message(FATAL_ERROR "usage: cmake -DKB_SOURCE_ROOT=DIR -DKB_WALLS=FILE -P CheckIncludeWalls.cmake")
endif()
set(KB_DIRS)
include(${KB_WALLS})

# The C++20 standard library and the C headers it carries over.
set(standard_headers
  algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex
  concepts condition_variable coroutine deque exception execution filesystem format
  forward_list fstream functional future initializer_list iomanip ios iosfwd iostream
  istream iterator latch limits list locale map memory memory_resource mutex new numbers
  numeric optional ostream queue random ranges ratio regex scoped_allocator semaphore set
  shared_mutex source_location span sstream stack stdexcept stop_token streambuf string
  string_view syncstream system_error thread tuple type_traits typeindex typeinfo
  unordered_map unordered_set utility valarray variant vector version
  cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal
  cstdarg cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)

# The declared folder a file belongs to: the longest declared prefix of its path.
function(folder_of path out)
  set(best "")
  foreach(dir ${KB_DIRS})
    string(FIND "${path}" "${dir}/" at)
    string(LENGTH "${dir}" n)
    string(LENGTH "${best}" m)
    if(at EQUAL 0 AND n GREATER m)
      set(best ${dir})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

set(faults 0)
macro(fault text)
  message("${text}")
  math(EXPR faults "${faults} + 1")
endmacro()

# Is `header` one that a folder with `prefixes` may include in angle brackets?
function(allowed_angle header prefixes out)
  set(ok FALSE)
  if(header IN_LIST standard_headers OR "*" IN_LIST prefixes)
    set(ok TRUE)
  endif()
  foreach(prefix ${prefixes})
    string(FIND "${header}" "${prefix}" at)
    if(at EQUAL 0)
      set(ok TRUE)
    endif()
  endforeach()
  set(${out} ${ok} PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${KB_SOURCE_ROOT} ${KB_SOURCE_ROOT}/*.h ${KB_SOURCE_ROOT}/*.hpp ${KB_SOURCE_ROOT}/*.cpp)
list(SORT files)
foreach(file ${files})
  set(angle_${file})
  set(quoted_${file})
  file(STRINGS ${KB_SOURCE_ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
      list(APPEND angle_${file} ${CMAKE_MATCH_1})
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      list(APPEND quoted_${file} ${CMAKE_MATCH_1})
    endif()
  endforeach()
endforeach()

# Headers that show a third-party library to whoever includes them, directly or through
# another such header. They are internal to their engine module.
set(exposing)
foreach(file ${files})
  if(NOT file MATCHES "\\.cpp$")
    foreach(header ${angle_${file}})
      if(NOT header IN_LIST standard_headers)
        list(APPEND exposing ${file})
        break()
      endif()
    endforeach()
  endif()
endforeach()
set(grew TRUE)
while(grew)
  set(grew FALSE)
  foreach(file ${files})
    if(NOT file MATCHES "\\.cpp$" AND NOT file IN_LIST exposing)
      foreach(header ${quoted_${file}})
        if(header IN_LIST exposing)
          list(APPEND exposing ${file})
          set(grew TRUE)
          break()
        endif()
      endforeach()
    endif()
  endforeach()
endwhile()

foreach(file ${files})
  folder_of(${file} own)
  if(own STREQUAL "")
    fault("${file}: in no folder the build declares (add it to CMakeLists.txt)")
    continue()
  endif()
  foreach(header ${angle_${file}})
    allowed_angle(${header} "${KB_HEADERS_${own}}" ok)
    if(NOT ok)
      fault("${file}: includes <${header}>: third-party and system headers belong to src/platform")
    endif()
  endforeach()
  foreach(header ${quoted_${file}})
    if(NOT EXISTS ${KB_SOURCE_ROOT}/${header})
      fault("${file}: includes \"${header}\": project headers are named by their path from the source root")
      continue()
    endif()
    folder_of(${header} theirs)
    if(theirs STREQUAL own)
      continue()
    endif()
    if(NOT theirs IN_LIST KB_USES_${own})
      if(theirs STREQUAL "")
        set(theirs "an undeclared folder")
      endif()
      fault("${file}: includes \"${header}\", but ${own} does not declare ${theirs}")
    elseif(header IN_LIST exposing)
      fault("${file}: includes \"${header}\", which shows a third-party library: it is internal to ${theirs}")
    endif()
  endforeach()
endforeach()

list(LENGTH files checked)
if(faults GREATER 0)
  message(FATAL_ERROR "${faults} breach(es) of the module walls (${checked} files checked)")
endif()
message("include walls hold (${checked} files checked)")
