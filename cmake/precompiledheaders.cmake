# Precompiled headers for the Qt and standard headers that most sources
# include. Parsing them is most of the time of a small translation unit, so
# each set is compiled once, by a small donor target, and every library and
# test program of the same kind reuses it (REUSE_FROM): the core libraries
# see only QtCore, the painting libraries QtGui, the widget libraries and
# the application QtWidgets, and the test programs QtTest as well.
#
# GCC checks that a reused header was compiled with the same options, that
# every macro defined then is defined now, and that those it reads have the
# same values, and falls back to the plain headers when not (-Winvalid-pch
# reports it): so each donor defines no macro of its own, and links only
# the Qt modules (which define QT_<MODULE>_LIB) that every user links too. Clang refuses a header compiled with other
# macros outright, so its builds (the fuzz build) give every target its
# own precompiled header instead.

option(VELMORA_PCH "Precompile the common Qt and standard headers" ON)

set(VELM_PCH_core
    <algorithm> <cmath> <functional> <memory> <string> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
    <QObject> <QPointer> <QRegularExpression> <QSaveFile> <QSet> <QString>
    <QStringList> <QTextStream> <QVariant> <QVector>)
set(VELM_PCH_gui ${VELM_PCH_core}
    <QBrush> <QColor> <QFont> <QFontMetrics> <QImage> <QPainter> <QPainterPath>
    <QPen> <QPixmap> <QPolygon> <QRect> <QTransform>)
set(VELM_PCH_widgets ${VELM_PCH_gui}
    <QAction> <QApplication> <QBoxLayout> <QCheckBox> <QDialog> <QLabel>
    <QLineEdit> <QMenu> <QPushButton> <QTabWidget> <QTableWidget> <QTreeWidget>
    <QWidget>)
set(VELM_PCH_test_core ${VELM_PCH_core} <QtTest>)
set(VELM_PCH_test_gui ${VELM_PCH_gui} <QtTest>)
set(VELM_PCH_test_widgets ${VELM_PCH_widgets} <QtTest>)

set(VELM_PCH_SHARED OFF)
if(VELMORA_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    set(VELM_PCH_SHARED ON)
    add_compile_options(-Winvalid-pch)
    # The donors: one empty source each, linked to exactly the Qt modules
    # their headers come from.
    foreach(kind core gui widgets)
        add_library(velm_pch_${kind} STATIC ${PROJECT_SOURCE_DIR}/cmake/pchdonor.cpp)
        set_target_properties(velm_pch_${kind} PROPERTIES AUTOMOC OFF)
        target_precompile_headers(velm_pch_${kind} PRIVATE ${VELM_PCH_${kind}})
    endforeach()
    target_link_libraries(velm_pch_core PRIVATE Qt6::Core)
    target_link_libraries(velm_pch_gui PRIVATE Qt6::Gui)
    target_link_libraries(velm_pch_widgets PRIVATE Qt6::Widgets)
endif()

# velm_qt_level(OUT TARGET): the widest Qt module TARGET links, directly or
# through the libraries it links: network (which brings QtTest's network
# helpers in), widgets, gui, core or none.
function(velm_qt_level out target)
    set(seen)
    set(todo ${target})
    set(level none)
    set(rank_none 0)
    set(rank_core 1)
    set(rank_gui 2)
    set(rank_widgets 3)
    set(rank_network 4)
    while(todo)
        list(POP_FRONT todo item)
        if(item IN_LIST seen OR NOT TARGET ${item})
            continue()
        endif()
        list(APPEND seen ${item})
        set(found)
        if(item MATCHES "^Qt6::(Network|WebEngine)")
            set(found network)
        elseif(item MATCHES "^Qt6::(Widgets|PrintSupport)$")
            set(found widgets)
        elseif(item MATCHES "^Qt6::(Gui|Pdf)$")
            set(found gui)
        elseif(item MATCHES "^Qt6::")
            set(found core)
        endif()
        if(found)
            if(rank_${found} GREATER rank_${level})
                set(level ${found})
            endif()
            continue()
        endif()
        get_target_property(type ${item} TYPE)
        set(links)
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(direct ${item} LINK_LIBRARIES)
            if(direct)
                list(APPEND links ${direct})
            endif()
        endif()
        get_target_property(interface ${item} INTERFACE_LINK_LIBRARIES)
        if(interface)
            list(APPEND links ${interface})
        endif()
        foreach(link IN LISTS links)
            # Generator expressions ($<LINK_ONLY:...>) name their target inside.
            string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
            list(APPEND todo ${link})
        endforeach()
    endwhile()
    set(${out} ${level} PARENT_SCOPE)
endfunction()

# velm_precompile_library(TARGET): the library or program TARGET uses the
# precompiled headers of the widest Qt module it links (none for plain C++).
function(velm_precompile_library target)
    velm_qt_level(level ${target})
    if(level STREQUAL "none")
        return()
    elseif(level STREQUAL "network")
        set(level widgets)
    endif()
    velm_use_precompiled_headers(${target} ${level} ${level})
endfunction()

# velm_precompile_test(TARGET): the test program TARGET uses the
# precompiled headers of QtTest and the Qt modules it links.
function(velm_precompile_test target)
    velm_qt_level(level ${target})
    if(level STREQUAL "network" OR level STREQUAL "widgets")
        set(headers test_widgets)
    elseif(level STREQUAL "gui")
        set(headers test_gui)
    else()
        set(headers test_core)
    endif()
    velm_use_precompiled_headers(${target} ${headers} test_${level})
endfunction()

# velm_use_precompiled_headers(TARGET HEADERS DONOR): TARGET precompiles the
# header set HEADERS, or reuses the one DONOR compiled.
function(velm_use_precompiled_headers target headers donor)
    if(NOT VELMORA_PCH)
        return()
    endif()
    if(NOT VELM_PCH_SHARED)
        target_precompile_headers(${target} PRIVATE ${VELM_PCH_${headers}})
        return()
    endif()
    if(donor MATCHES "^test_")
        # Test programs share donor programs linked to the same Qt modules,
        # since QtTest's headers depend on them. They also read the test's
        # own folders (QT_TESTCASE_BUILDDIR, QT_TESTCASE_SOURCEDIR), which
        # differ from one test program to the next: no test looks files up
        # with them (QFINDTESTDATA), so they are left undefined.
        string(REGEX REPLACE "^test_" "" level ${donor})
        if(NOT TARGET velm_pch_${donor})
            add_executable(velm_pch_${donor} ${PROJECT_SOURCE_DIR}/cmake/pchdonormain.cpp)
            target_compile_options(velm_pch_${donor} PRIVATE
                -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
            set_target_properties(velm_pch_${donor} PROPERTIES AUTOMOC OFF)
            target_link_libraries(velm_pch_${donor} PRIVATE Qt6::Test)
            if(level STREQUAL "network")
                target_link_libraries(velm_pch_${donor} PRIVATE Qt6::Widgets Qt6::Network)
            elseif(level STREQUAL "widgets")
                target_link_libraries(velm_pch_${donor} PRIVATE Qt6::Widgets)
            elseif(level STREQUAL "gui")
                target_link_libraries(velm_pch_${donor} PRIVATE Qt6::Gui)
            endif()
            target_precompile_headers(velm_pch_${donor} PRIVATE ${VELM_PCH_${headers}})
        endif()
        target_compile_options(${target} PRIVATE -UQT_TESTCASE_BUILDDIR -UQT_TESTCASE_SOURCEDIR)
    endif()
    target_precompile_headers(${target} REUSE_FROM velm_pch_${donor})
endfunction()

# velm_precompile_folder(DIR): every static library defined in DIR and the
# folders below it uses the precompiled headers, and so does every program
# where they are shared (a header of its own would cost a program of one or
# two sources more than it saves).
function(velm_precompile_folder dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "STATIC_LIBRARY" OR (type STREQUAL "EXECUTABLE" AND VELM_PCH_SHARED))
            velm_precompile_library(${target})
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        velm_precompile_folder(${sub})
    endforeach()
endfunction()
