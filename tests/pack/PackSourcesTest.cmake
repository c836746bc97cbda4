# Runs varkelo-pack on tab-separated sources made here, end to end: the
# image it writes answers varkelo-lookup with the expected first match and
# meaning; a bad source stops it with the file, the line and the reason and
# no output; --install writes where the program looks.
#   cmake -DPACK=<varkelo-pack> -DLOOKUP=<varkelo-lookup> -DWORK=<scratch dir> -P PackSourcesTest.cmake

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
string(ASCII 9 TAB)
string(ASCII 10 LF)
string(ASCII 13 CR)

function(pack expected_status)
    execute_process(COMMAND "${PACK}" ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
    if(NOT status EQUAL expected_status)
        message(FATAL_ERROR "varkelo-pack ${ARGN}: exit status ${status}, expected ${expected_status}: ${out}${err}")
    endif()
    set(pack_out "${out}" PARENT_SCOPE)
    set(pack_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains text expected what)
    string(FIND "${text}" "${expected}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${what}: expected \"${expected}\" in: ${text}")
    endif()
endfunction()

# The first match and its meaning, as the search box would show them.
function(expect_lookup image expected)
    execute_process(COMMAND "${LOOKUP}" --dictionary "${image}" ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                    ERROR_VARIABLE err)
    if(NOT status EQUAL 0 OR NOT out STREQUAL "${expected}${LF}")
        message(FATAL_ERROR "lookup ${ARGN} in ${image}: status ${status}, got \"${out}${err}\", expected \"${expected}\"")
    endif()
endfunction()

# English: byte order would put "Aachen" and "Apple" first; Pashto: code
# points would put پل before پښتو, which Pashto's alphabet puts first.
file(WRITE "${WORK}/english.tsv"
     "# English-Pashto${CR}${LF}Aachen${TAB}آخن${CR}${LF}Apple${TAB}د ایپل شرکت${LF}apple${TAB}مڼه${LF}a${TAB}یو${LF}")
file(WRITE "${WORK}/more.tsv" "apple${TAB}سیب${LF}apple${TAB}مڼه${LF}book${TAB}  کتاب،   ټوک ${LF}")
file(WRITE "${WORK}/pashto.tsv" "پل${TAB}bridge${LF}پښتو${TAB}Pashto${LF}")
pack(0 --english-pashto "${WORK}/english.tsv" "${WORK}/more.tsv" --pashto-english "${WORK}/pashto.tsv"
     -o "${WORK}/good.vkd")
expect_contains("${pack_out}" "english.tsv (tab-separated): 4 read, 4 kept, 0 merged, 0 skipped" "report")
expect_contains("${pack_out}" "more.tsv (tab-separated): 3 read, 1 kept, 2 merged, 0 skipped" "report")
expect_contains("${pack_out}" "5 English and 2 Pashto headwords in ${WORK}/good.vkd" "summary")
expect_lookup("${WORK}/good.vkd" "a${TAB}یو" a)
expect_lookup("${WORK}/good.vkd" "apple${TAB}1. مڼه; 2. سیب" app)
expect_lookup("${WORK}/good.vkd" "book${TAB}کتاب، ټوک" b)
expect_lookup("${WORK}/good.vkd" "پښتو${TAB}Pashto" --pashto پ)

# One source for both directions, told apart by script; --reverse fills
# nothing then, and says so.
file(WRITE "${WORK}/mixed.tsv" "book${TAB}کتاب${LF}کور${TAB}house${LF}")
pack(0 --both "${WORK}/mixed.tsv" --reverse -o "${WORK}/mixed.vkd")
expect_contains("${pack_out}" "--reverse made nothing" "reverse with both directions")
expect_lookup("${WORK}/mixed.vkd" "کور${TAB}house" --pashto ک)

# --reverse makes the missing direction from the other's meanings.
pack(0 --format tsv --english-pashto "${WORK}/more.tsv" --reverse -o "${WORK}/reverse.vkd")
expect_contains("${pack_out}" "--reverse made 4 Pashto headwords" "reverse")
expect_lookup("${WORK}/reverse.vkd" "ټوک${TAB}book" --pashto ټ)
expect_lookup("${WORK}/reverse.vkd" "مڼه${TAB}apple" --pashto م)

# A Wiktionary extract whose unused fields hold numbers beyond a double's
# range, its first line among them, is recognised and read.
file(WRITE "${WORK}/huge-numbers.jsonl"
     "{\"word\": \"water\", \"lang_code\": \"en\", \"n\": 1e999, \"translations\": [{\"code\": \"ps\", \"word\": \"اوبه\"}]}${LF}"
     "{\"word\": \"sun\", \"lang_code\": \"fr\", \"n\": -2E+400}${LF}")
pack(0 --both "${WORK}/huge-numbers.jsonl" -o "${WORK}/huge-numbers.vkd")
expect_lookup("${WORK}/huge-numbers.vkd" "water${TAB}اوبه" wa)

# Faults: file:line and the reason on standard error, status 1, and an
# output from an earlier run left as it was. A missing file and one in no
# known format are named with the reason their format's detection gives.
string(ASCII 195 40 BAD_UTF8)
file(WRITE "${WORK}/notab.tsv" "a${TAB}b${LF}# note${LF}no tab here${LF}")
file(WRITE "${WORK}/utf8.tsv" "a${TAB}b${LF}c${TAB}${BAD_UTF8}${LF}")
file(WRITE "${WORK}/empty.tsv" "a${TAB}b${LF}${TAB}orphan${LF}")
file(WRITE "${WORK}/words.txt" "no tabs in here${LF}")
file(WRITE "${WORK}/cut.jsonl" "{\"word\": \"a\", \"lang_code\": \"en\"}${LF}{\"word\": \"b\", \"n\": 1e999${LF}")
string(REPEAT "m" 16777216 long_meaning)
file(WRITE "${WORK}/long.tsv" "a${TAB}b${LF}c${TAB}${long_meaning}${LF}")
file(COPY_FILE "${WORK}/good.vkd" "${WORK}/kept.vkd")
file(SHA256 "${WORK}/kept.vkd" before)
foreach(case "notab.tsv|notab.tsv:3: no TAB between the headword and its meaning"
             "utf8.tsv|utf8.tsv:2: invalid UTF-8 at byte 3"
             "empty.tsv|empty.tsv:2: empty headword"
             "cut.jsonl|cut.jsonl:2: not JSON (parse error at column 25: "
             "long.tsv|long.tsv:2: line longer than 16 MiB"
             "missing.tsv|missing.tsv: "
             "words.txt|words.txt: ")
    string(REPLACE "|" ";" case "${case}")
    list(GET case 0 source)
    list(GET case 1 expected)
    pack(1 --english-pashto "${WORK}/english.tsv" "${WORK}/${source}" -o "${WORK}/bad.vkd")
    expect_contains("${pack_err}" "${WORK}/${expected}" "${source}")
    if(EXISTS "${WORK}/bad.vkd" OR EXISTS "${WORK}/bad.vkd.tmp")
        message(FATAL_ERROR "${source}: an image was written from a faulty source")
    endif()
    pack(1 --english-pashto "${WORK}/${source}" -o "${WORK}/kept.vkd")
endforeach()
file(SHA256 "${WORK}/kept.vkd" after)
if(NOT before STREQUAL after)
    message(FATAL_ERROR "a failed run changed an existing output")
endif()

# Usage faults: status 2.
foreach(usage "--english-pashto;${WORK}/english.tsv" "--format;xml;--both;${WORK}/english.tsv;-o;${WORK}/x.vkd"
              "--both;-o;${WORK}/x.vkd")
    pack(2 ${usage})
    expect_contains("${pack_err}" "usage: varkelo-pack" "arguments ${usage}")
endforeach()

# --install writes where the program looks, making the folders on the way;
# the lookup tool finds it there with no --dictionary.
set(data_home "${WORK}/data home")
set(ENV{XDG_DATA_HOME} "${data_home}")
unset(ENV{VARKELO_DICTIONARY})
pack(0 --english-pashto "${WORK}/english.tsv" --install)
if(NOT EXISTS "${data_home}/varkelo/dictionary.vkd")
    message(FATAL_ERROR "--install wrote no ${data_home}/varkelo/dictionary.vkd: ${pack_out}")
endif()
execute_process(COMMAND "${LOOKUP}" Aa OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT out STREQUAL "Aachen${TAB}آخن${LF}")
    message(FATAL_ERROR "the installed image is not the one the lookup tool uses: ${status} ${out}")
endif()
# A relative XDG_DATA_HOME counts as unset, so the image goes under HOME;
# with no absolute HOME either, nowhere.
set(ENV{HOME} "${WORK}/home")
set(ENV{XDG_DATA_HOME} "relative/data")
pack(0 --english-pashto "${WORK}/english.tsv" --install)
if(NOT EXISTS "${WORK}/home/.local/share/varkelo/dictionary.vkd" OR EXISTS "relative/data")
    message(FATAL_ERROR "--install with a relative XDG_DATA_HOME did not write under HOME: ${pack_out}")
endif()
set(ENV{HOME} "home")
pack(1 --english-pashto "${WORK}/english.tsv" --install)
expect_contains("${pack_err}" "--install: no absolute XDG_DATA_HOME, and no home folder" "relative HOME")
