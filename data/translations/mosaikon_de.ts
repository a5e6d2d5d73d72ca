<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Bitmap</name>
    <message>
        <source>Bitmap ist ungültig</source>
        <translation>Bitmap ist ungültig</translation>
    </message>
    <message>
        <source>Stream-Lesefehler</source>
        <translation>Stream-Lesefehler</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden. %2</source>
        <translation>Datei %1 kann nicht geöffnet werden. %2</translation>
    </message>
</context>
<context>
    <name>BoardMenus</name>
    <message>
        <source>&amp;Window colour</source>
        <translation>&amp;Fensterfarbe</translation>
    </message>
    <message>
        <source>&amp;Light</source>
        <translation>&amp;Hell</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source>&amp;Checkerboard</source>
        <translation>&amp;Schachbrett</translation>
    </message>
    <message>
        <source>Copy &amp;path</source>
        <translation>&amp;Pfad kopieren</translation>
    </message>
    <message>
        <source>Copy file &amp;name</source>
        <translation>Datei&amp;namen kopieren</translation>
    </message>
    <message>
        <source>Copy as &amp;file</source>
        <translation>Als &amp;Datei kopieren</translation>
    </message>
    <message>
        <source>&amp;Open containing folder</source>
        <translation>Enthaltenden &amp;Ordner öffnen</translation>
    </message>
    <message>
        <source>Open in image &amp;editor</source>
        <translation>In &amp;Bildbearbeitung öffnen</translation>
    </message>
    <message>
        <source>Show in &amp;loupe</source>
        <translation>In der &amp;Lupe zeigen</translation>
    </message>
    <message>
        <source>&amp;Background</source>
        <translation>&amp;Hintergrund</translation>
    </message>
    <message>
        <source>&amp;Follow changes</source>
        <translation>Änderungen &amp;folgen</translation>
    </message>
    <message>
        <source>&amp;Check glyphs …</source>
        <translation>Glyphen &amp;prüfen …</translation>
    </message>
    <message>
        <source>&amp;Export sheet …</source>
        <translation>Übersicht &amp;exportieren …</translation>
    </message>
</context>
<context>
    <name>ContactSheet</name>
    <message numerus="yes">
        <source>%1: %n glyph files take more than one page of %2, which standard output cannot hold; name a file OUT.png for the pages</source>
        <translation>
            <numerusform>%1: %n Glyphendatei braucht mehr als eine Seite zu %2, die die Standardausgabe nicht fassen kann; nennen Sie für die Seiten eine Datei OUT.png</numerusform>
            <numerusform>%1: %n Glyphendateien brauchen mehr als eine Seite zu %2, die die Standardausgabe nicht fassen kann; nennen Sie für die Seiten eine Datei OUT.png</numerusform>
        </translation>
    </message>
    <message>
        <source>standard output</source>
        <translation>Standardausgabe</translation>
    </message>
    <message numerus="yes">
        <source>%1: a sheet of %n glyph files is more than one page</source>
        <translation>
            <numerusform>%1: eine Übersicht von %n Glyphendatei ist mehr als eine Seite</numerusform>
            <numerusform>%1: eine Übersicht von %n Glyphendateien ist mehr als eine Seite</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>DetachedProcess</name>
    <message>
        <source>Das Programm %1 wurde nicht gefunden</source>
        <translation>Das Programm %1 wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Das Programm %1 kann nicht gestartet werden: %2</source>
        <translation>Das Programm %1 kann nicht gestartet werden: %2</translation>
    </message>
</context>
<context>
    <name>ExecLine</name>
    <message>
        <source>Die Befehlszeile von %1 ist fehlerhaft</source>
        <translation>Die Befehlszeile von %1 ist fehlerhaft</translation>
    </message>
</context>
<context>
    <name>GlyphCheck</name>
    <message>
        <source>not readable</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>width not a multiple of the height</source>
        <translation>Breite kein Vielfaches der Höhe</translation>
    </message>
    <message>
        <source>%1 × %2: images of %3 × %2</source>
        <translation>%1 × %2: Bilder von %3 × %2</translation>
    </message>
    <message>
        <source>more than four images</source>
        <translation>mehr als vier Bilder</translation>
    </message>
    <message>
        <source>disabled image identical to the up image</source>
        <translation>deaktiviertes Bild gleich dem normalen Bild</translation>
    </message>
    <message>
        <source>images 1 and 2 are the same</source>
        <translation>Bilder 1 und 2 sind gleich</translation>
    </message>
    <message>
        <source>nothing transparent</source>
        <translation>nichts transparent</translation>
    </message>
    <message>
        <source>%1: the colour of the bottom-left pixel appears nowhere else</source>
        <translation>%1: die Farbe des Pixels unten links kommt sonst nirgends vor</translation>
    </message>
    <message>
        <source>nothing shown</source>
        <translation>nichts zu sehen</translation>
    </message>
    <message>
        <source>%1: all of the colour of the bottom-left pixel</source>
        <translation>%1: ganz in der Farbe des Pixels unten links</translation>
    </message>
    <message>
        <source>height differs from most files</source>
        <translation>Höhe weicht von den meisten Dateien ab</translation>
    </message>
    <message numerus="yes">
        <source>image(s) %1</source>
        <translation>
            <numerusform>Bild %1</numerusform>
            <numerusform>Bilder %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 × %2: %n column(s) at the right shown by no look</source>
        <translation>
            <numerusform>%1 × %2: %n Spalte rechts, die keine Ansicht zeigt</numerusform>
            <numerusform>%1 × %2: %n Spalten rechts, die keine Ansicht zeigt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n image(s); the button shows %1 of %2 × %3</source>
        <translation>
            <numerusform>%n Bild; die Schaltfläche zeigt %1 zu %2 × %3</numerusform>
            <numerusform>%n Bilder; die Schaltfläche zeigt %1 zu %2 × %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pixel(s) high; most files are %1</source>
        <translation>
            <numerusform>%n Pixel hoch; die meisten Dateien sind %1</numerusform>
            <numerusform>%n Pixel hoch; die meisten Dateien sind %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>HeadlessRun</name>
    <message>
        <source>%1: cannot be read (%2)</source>
        <translation>%1: kann nicht gelesen werden (%2)</translation>
    </message>
    <message>
        <source>%1: no glyph files</source>
        <translation>%1: keine Glyphendateien</translation>
    </message>
</context>
<context>
    <name>InputQuery</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>OpenWithDesktop</name>
    <message>
        <source>%1 kann nicht geöffnet werden. %2</source>
        <translation>%1 kann nicht geöffnet werden. %2</translation>
    </message>
    <message>
        <source>%1 ist abgebrochen</source>
        <translation>%1 ist abgebrochen</translation>
    </message>
    <message>
        <source>Die Datei wurde nicht gefunden</source>
        <translation>Die Datei wurde nicht gefunden</translation>
    </message>
    <message>
        <source>Für den Dateityp %1 ist kein Programm eingerichtet</source>
        <translation>Für den Dateityp %1 ist kein Programm eingerichtet</translation>
    </message>
    <message>
        <source>Das Programm für den Dateityp %1 wurde nicht gefunden oder meldet einen Fehler</source>
        <translation>Das Programm für den Dateityp %1 wurde nicht gefunden oder meldet einen Fehler</translation>
    </message>
    <message>
        <source>%1 endet mit dem Code %2</source>
        <translation>%1 endet mit dem Code %2</translation>
    </message>
    <message>
        <source>Das Programm %1 wurde nicht gefunden</source>
        <translation>Das Programm %1 wurde nicht gefunden</translation>
    </message>
</context>
<context>
    <name>OpenWithMenu</name>
    <message>
        <source>Open &amp;with</source>
        <translation>Öffnen &amp;mit</translation>
    </message>
    <message>
        <source>Looking for applications …</source>
        <translation>Suche Anwendungen …</translation>
    </message>
    <message>
        <source>No application for BMP files</source>
        <translation>Keine Anwendung für BMP-Dateien</translation>
    </message>
</context>
<context>
    <name>PngStream</name>
    <message>
        <source>%1: cannot be written (%2)</source>
        <translation>%1: kann nicht geschrieben werden (%2)</translation>
    </message>
</context>
<context>
    <name>RenameInPlace</name>
    <message>
        <source>Umbenennen nach %1 ist fehlgeschlagen</source>
        <translation>Umbenennen nach %1 ist fehlgeschlagen</translation>
    </message>
</context>
<context>
    <name>SheetExport</name>
    <message>
        <source>no glyph files</source>
        <translation>keine Glyphendateien</translation>
    </message>
</context>
<context>
    <name>SheetFileDialog</name>
    <message>
        <source>Export sheet</source>
        <translation>Übersicht exportieren</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 ist schon vorhanden.
Möchten Sie die Datei ersetzen?</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n more already exist.
Do you want to replace them?</source>
        <translation>
            <numerusform>%1 und %n weitere sind schon vorhanden.
Möchten Sie sie ersetzen?</numerusform>
            <numerusform>%1 und %n weitere sind schon vorhanden.
Möchten Sie sie ersetzen?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShellFileList</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Größe</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Geändert am</source>
        <translation>Geändert am</translation>
    </message>
</context>
<context>
    <name>ShellNamespace</name>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Arbeitsplatz</source>
        <translation>Arbeitsplatz</translation>
    </message>
    <message>
        <source>Netzwerk</source>
        <translation>Netzwerk</translation>
    </message>
    <message>
        <source>Eigene Dateien</source>
        <translation>Eigene Dateien</translation>
    </message>
    <message>
        <source>Wird gelesen …</source>
        <translation>Wird gelesen …</translation>
    </message>
</context>
<context>
    <name>StartPath</name>
    <message>
        <source>%1: no such file or folder</source>
        <translation>%1: keine solche Datei und kein solcher Ordner</translation>
    </message>
</context>
<context>
    <name>StartRequest</name>
    <message>
        <source>Displays this help.</source>
        <translation>Zeigt diese Hilfe an.</translation>
    </message>
    <message>
        <source>The folder to show, or a file: its folder is shown, with the file&apos;s button in view.</source>
        <translation>Der anzuzeigende Ordner, oder eine Datei: ihr Ordner wird gezeigt, mit der Schaltfläche der Datei im Blick.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option &apos;%1&apos;.</translation>
    </message>
    <message>
        <source>one folder or file only; also given: %1</source>
        <translation>nur ein Ordner oder eine Datei; außerdem angegeben: %1</translation>
    </message>
    <message>
        <source>%1: not a file of this computer</source>
        <translation>%1: keine Datei dieses Rechners</translation>
    </message>
    <message>
        <source>%1: no such file or folder</source>
        <translation>%1: keine solche Datei und kein solcher Ordner</translation>
    </message>
    <message>
        <source>Try &apos;mosaikon --help&apos; for more information.</source>
        <translation>„mosaikon --help“ gibt weitere Informationen.</translation>
    </message>
    <message>
        <source>Shows the BMP files of a folder as buttons, to judge button glyphs as they look.
The window opens at once, however slowly the folder&apos;s storage answers; --check and --sheet wait for it.</source>
        <translation>Zeigt die BMP-Dateien eines Ordners als Schaltflächen, um Schaltflächen-Glyphen so zu beurteilen, wie sie aussehen.
Das Fenster öffnet sich sofort, wie langsam der Speicher des Ordners auch antwortet; --check und --sheet warten auf ihn.</translation>
    </message>
    <message>
        <source>Checks the glyph files of FOLDER, or the one FILE, and prints one line per finding, without a window; control characters in names are written escaped, as \n or \x1b. Exit status 0 without findings, 1 with, 2 when there is nothing to check.</source>
        <translation>Prüft die Glyphendateien von FOLDER oder die eine Datei FILE und gibt je Befund eine Zeile aus, ohne Fenster; Steuerzeichen in Namen werden maskiert geschrieben, als \n oder \x1b. Exit-Status 0 ohne Befunde, 1 mit Befunden, 2 wenn es nichts zu prüfen gibt.</translation>
    </message>
    <message>
        <source>Writes the contact sheet of the glyph files of FOLDER (or of the folder that holds FILE), every look at 1x and 2x, to the PNG file OUT.png, or to pages OUT-001.png ... of %1 glyphs each, and prints the names of the files written; with - as OUT.png, to standard output (one page only). Without a window.</source>
        <translation>Schreibt die Übersicht der Glyphendateien von FOLDER (oder des Ordners, der FILE enthält), jede Ansicht in 1x und 2x, in die PNG-Datei OUT.png oder auf Seiten OUT-001.png ... zu je %1 Glyphen, und gibt die Namen der geschriebenen Dateien aus; mit - als OUT.png auf die Standardausgabe (nur eine Seite). Ohne Fenster.</translation>
    </message>
    <message>
        <source>--check takes one folder or file; also given: %1</source>
        <translation>--check nimmt einen Ordner oder eine Datei; außerdem angegeben: %1</translation>
    </message>
    <message>
        <source>--sheet takes one folder or file after the file to write</source>
        <translation>--sheet nimmt einen Ordner oder eine Datei nach der zu schreibenden Datei</translation>
    </message>
    <message>
        <source>%1: --sheet writes PNG only: name a file OUT.png, or - for standard output</source>
        <translation>%1: --sheet schreibt nur PNG: nennen Sie eine Datei OUT.png, oder - für die Standardausgabe</translation>
    </message>
</context>
<context>
    <name>TApplication</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>TGlyphCheckWindow</name>
    <message>
        <source>Check glyphs</source>
        <translation>Glyphen prüfen</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Finding</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>Detail</source>
        <translation>Detail</translation>
    </message>
    <message>
        <source>Keine Befunde.</source>
        <translation>Keine Befunde.</translation>
    </message>
    <message>
        <source>%1 is not on the board.</source>
        <translation>%1 ist nicht auf dem Brett.</translation>
    </message>
    <message numerus="yes">
        <source>Checking %1 of %n file(s) …</source>
        <translation>
            <numerusform>Prüfe %1 von %n Datei …</numerusform>
            <numerusform>Prüfe %1 von %n Dateien …</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) checked, %1</source>
        <translation>
            <numerusform>%n Datei geprüft, %1</numerusform>
            <numerusform>%n Dateien geprüft, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n finding(s)</source>
        <translation>
            <numerusform>%n Befund</numerusform>
            <numerusform>%n Befunde</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TGlyphLoupe</name>
    <message>
        <source>Transparent colour:</source>
        <translation>Transparente Farbe:</translation>
    </message>
    <message numerus="yes">
        <source>%n image(s)</source>
        <translation>
            <numerusform>%n Bild</numerusform>
            <numerusform>%n Bilder</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TIniFile</name>
    <message>
        <source>der Name ist ungültig</source>
        <translation>der Name ist ungültig</translation>
    </message>
    <message>
        <source>er enthält ein Nullzeichen</source>
        <translation>er enthält ein Nullzeichen</translation>
    </message>
    <message>
        <source>er enthält einen Zeilenumbruch</source>
        <translation>er enthält einen Zeilenumbruch</translation>
    </message>
    <message>
        <source>Der Wert von [%1] %2 kann nicht in %3 gespeichert werden: %4</source>
        <translation>Der Wert von [%1] %2 kann nicht in %3 gespeichert werden: %4</translation>
    </message>
    <message>
        <source>In %1 kann nicht geschrieben werden</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Der Eintrag &quot;%1&quot; in [%2] kann nicht in %3 gespeichert werden: %4</source>
        <translation>Der Eintrag &quot;%1&quot; in [%2] kann nicht in %3 gespeichert werden: %4</translation>
    </message>
</context>
<context>
    <name>TShellDirDialog</name>
    <message>
        <source>Verzeichnis:</source>
        <translation>Verzeichnis:</translation>
    </message>
    <message>
        <source>Dateien anzeigen</source>
        <translation>Dateien anzeigen</translation>
    </message>
    <message>
        <source>Gehe einen Ordner nach oben</source>
        <translation>Gehe einen Ordner nach oben</translation>
    </message>
    <message>
        <source>Erzeuge neuen Ordner</source>
        <translation>Erzeuge neuen Ordner</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Neues Unterverzeichnis:</source>
        <translation>Neues Unterverzeichnis:</translation>
    </message>
    <message>
        <source>Verzeichnis: %1<byte value="xd"/>konnte nicht erstellt werden!</source>
        <translation>Verzeichnis: %1<byte value="xd"/>konnte nicht erstellt werden!</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>&amp;Desktop</source>
        <translation>&amp;Desktop</translation>
    </message>
    <message>
        <source>&amp;Eigene Dateien</source>
        <translation>&amp;Eigene Dateien</translation>
    </message>
    <message>
        <source>&amp;Arbeitsplatz</source>
        <translation>&amp;Arbeitsplatz</translation>
    </message>
    <message>
        <source>&amp;Netzwerk</source>
        <translation>&amp;Netzwerk</translation>
    </message>
</context>
<context>
    <name>TShellListView</name>
    <message>
        <source>Öffnen</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Umbenennen</translation>
    </message>
</context>
<context>
    <name>TShellTreeView</name>
    <message>
        <source>Fehler beim Festlegen des Pfades: &quot;%1&quot;</source>
        <translation>Fehler beim Festlegen des Pfades: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Im Dateimanager öffnen</source>
        <translation>Im Dateimanager öffnen</translation>
    </message>
    <message>
        <source>Umbenennen</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>Neuer Ordner</source>
        <translation>Neuer Ordner</translation>
    </message>
</context>
<context>
    <name>TfmMain</name>
    <message>
        <source>Parent directory</source>
        <translation>Übergeordnetes Verzeichnis</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Select Directory</translation>
    </message>
    <message>
        <source>Mosaikon - Vers. 2.0<byte value="xd"/>Preview of button glyphs<byte value="xd"/>Kalmuswerk</source>
        <translation>Mosaikon - Vers. 2.0<byte value="xd"/>Preview of button glyphs<byte value="xd"/>Kalmuswerk</translation>
    </message>
    <message>
        <source>Informationen</source>
        <translation>Informationen</translation>
    </message>
    <message>
        <source>Click on button to copy filename to clipboard</source>
        <translation>Click on button to copy filename to clipboard</translation>
    </message>
    <message>
        <source>Set GroupIndex of Buttons = 1</source>
        <translation>Set GroupIndex of Buttons = 1</translation>
    </message>
    <message>
        <source>Disable glyphs</source>
        <translation>Disable glyphs</translation>
    </message>
    <message>
        <source>Refresh view</source>
        <translation>Refresh view</translation>
    </message>
    <message>
        <source>About the author</source>
        <translation>About the author</translation>
    </message>
    <message>
        <source>Quit the program</source>
        <translation>Quit the program</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translation>Directory:</translation>
    </message>
    <message>
        <source>Set GroupIndex of Buttons = 0</source>
        <translation>Set GroupIndex of Buttons = 0</translation>
    </message>
    <message>
        <source>Enable glyphs</source>
        <translation>Enable glyphs</translation>
    </message>
    <message>
        <source>Group mode</source>
        <translation>Gruppenmodus</translation>
    </message>
    <message>
        <source>Disabled look</source>
        <translation>Deaktivierte Ansicht</translation>
    </message>
</context>
<context>
    <name>ToolkitMessages</name>
    <message>
        <source>neither DISPLAY nor WAYLAND_DISPLAY is set</source>
        <translation>weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt</translation>
    </message>
    <message>
        <source>cannot open a display</source>
        <translation>kann keine Anzeige öffnen</translation>
    </message>
    <message>
        <source>cannot open a display (%1)</source>
        <translation>kann keine Anzeige öffnen (%1)</translation>
    </message>
</context>
</TS>
