<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1">
<context>
    <name>Bitmap</name>
    <message>
        <source>Bitmap ist ungültig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stream-Lesefehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden. %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BoardMenus</name>
    <message>
        <source>&amp;Window colour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Checkerboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy &amp;path</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy file &amp;name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Copy as &amp;file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Open containing folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open in image &amp;editor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show in &amp;loupe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Follow changes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Check glyphs …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Export sheet …</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ContactSheet</name>
    <message numerus="yes">
        <source>%1: %n glyph files take more than one page of %2, which standard output cannot hold; name a file OUT.png for the pages</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>standard output</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1: a sheet of %n glyph files is more than one page</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DetachedProcess</name>
    <message>
        <source>Das Programm %1 wurde nicht gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Programm %1 kann nicht gestartet werden: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ExecLine</name>
    <message>
        <source>Die Befehlszeile von %1 ist fehlerhaft</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GlyphCheck</name>
    <message>
        <source>not readable</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>width not a multiple of the height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 × %2: images of %3 × %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>more than four images</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>disabled image identical to the up image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>images 1 and 2 are the same</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing transparent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the colour of the bottom-left pixel appears nowhere else</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nothing shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: all of the colour of the bottom-left pixel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>height differs from most files</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>image(s) %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 × %2: %n column(s) at the right shown by no look</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n image(s); the button shows %1 of %2 × %3</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pixel(s) high; most files are %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HeadlessRun</name>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no glyph files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>InputQuery</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenWithDesktop</name>
    <message>
        <source>%1 kann nicht geöffnet werden. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 ist abgebrochen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Für den Dateityp %1 ist kein Programm eingerichtet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Programm für den Dateityp %1 wurde nicht gefunden oder meldet einen Fehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 endet mit dem Code %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Das Programm %1 wurde nicht gefunden</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OpenWithMenu</name>
    <message>
        <source>Open &amp;with</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Looking for applications …</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No application for BMP files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PngStream</name>
    <message>
        <source>%1: cannot be written (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RenameInPlace</name>
    <message>
        <source>Umbenennen nach %1 ist fehlgeschlagen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetExport</name>
    <message>
        <source>no glyph files</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SheetFileDialog</name>
    <message>
        <source>Export sheet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more already exist.
Do you want to replace them?</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShellFileList</name>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Größe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Typ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geändert am</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShellNamespace</name>
    <message>
        <source>Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Arbeitsplatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Netzwerk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eigene Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wird gelesen …</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartPath</name>
    <message>
        <source>%1: no such file or folder</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>StartRequest</name>
    <message>
        <source>Displays this help.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The folder to show, or a file: its folder is shown, with the file&apos;s button in view.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>one folder or file only; also given: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a file of this computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no such file or folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Try &apos;mosaikon --help&apos; for more information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Shows the BMP files of a folder as buttons, to judge button glyphs as they look.
The window opens at once, however slowly the folder&apos;s storage answers; --check and --sheet wait for it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checks the glyph files of FOLDER, or the one FILE, and prints one line per finding, without a window; control characters in names are written escaped, as \n or \x1b. Exit status 0 without findings, 1 with, 2 when there is nothing to check.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writes the contact sheet of the glyph files of FOLDER (or of the folder that holds FILE), every look at 1x and 2x, to the PNG file OUT.png, or to pages OUT-001.png ... of %1 glyphs each, and prints the names of the files written; with - as OUT.png, to standard output (one page only). Without a window.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--check takes one folder or file; also given: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>--sheet takes one folder or file after the file to write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: --sheet writes PNG only: name a file OUT.png, or - for standard output</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TGlyphCheckWindow</name>
    <message>
        <source>Check glyphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finding</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detail</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Keine Befunde.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not on the board.</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>Checking %1 of %n file(s) …</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) checked, %1</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n finding(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TGlyphLoupe</name>
    <message>
        <source>Transparent colour:</source>
        <translation type="unfinished"></translation>
    </message>
    <message numerus="yes">
        <source>%n image(s)</source>
        <translation type="unfinished">
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>der Name ist ungültig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>er enthält ein Nullzeichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>er enthält einen Zeilenumbruch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Wert von [%1] %2 kann nicht in %3 gespeichert werden: %4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In %1 kann nicht geschrieben werden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; in [%2] kann nicht in %3 gespeichert werden: %4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TShellDirDialog</name>
    <message>
        <source>Verzeichnis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateien anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gehe einen Ordner nach oben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erzeuge neuen Ordner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neues Unterverzeichnis:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verzeichnis: %1<byte value="xd"/>konnte nicht erstellt werden!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Desktop</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Eigene Dateien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Arbeitsplatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Netzwerk</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TShellListView</name>
    <message>
        <source>Öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TShellTreeView</name>
    <message>
        <source>Fehler beim Festlegen des Pfades: &quot;%1&quot;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Im Dateimanager öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neuer Ordner</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message>
        <source>Parent directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mosaikon - Vers. 2.0<byte value="xd"/>Preview of button glyphs<byte value="xd"/>Kalmuswerk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click on button to copy filename to clipboard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set GroupIndex of Buttons = 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable glyphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh view</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About the author</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quit the program</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set GroupIndex of Buttons = 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable glyphs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disabled look</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ToolkitMessages</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open a display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cannot open a display (%1)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
