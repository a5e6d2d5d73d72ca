<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>ContactSheet</name>
    <message numerus="yes">
        <source>%1: %n glyph files take more than one page of %2, which standard output cannot hold; name a file OUT.png for the pages</source>
        <translation>
            <numerusform>%1: %n glyph file takes more than one page of %2, which standard output cannot hold; name a file OUT.png for the pages</numerusform>
            <numerusform>%1: %n glyph files take more than one page of %2, which standard output cannot hold; name a file OUT.png for the pages</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: a sheet of %n glyph files is more than one page</source>
        <translation>
            <numerusform>%1: a sheet of %n glyph file is more than one page</numerusform>
            <numerusform>%1: a sheet of %n glyph files is more than one page</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GlyphCheck</name>
    <message numerus="yes">
        <source>image(s) %1</source>
        <translation>
            <numerusform>image %1</numerusform>
            <numerusform>images %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 × %2: %n column(s) at the right shown by no look</source>
        <translation>
            <numerusform>%1 × %2: %n column at the right shown by no look</numerusform>
            <numerusform>%1 × %2: %n columns at the right shown by no look</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n image(s); the button shows %1 of %2 × %3</source>
        <translation>
            <numerusform>%n image; the button shows %1 of %2 × %3</numerusform>
            <numerusform>%n images; the button shows %1 of %2 × %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pixel(s) high; most files are %1</source>
        <translation>
            <numerusform>%n pixel high; most files are %1</numerusform>
            <numerusform>%n pixels high; most files are %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SheetFileDialog</name>
    <message numerus="yes">
        <source>%1 and %n more already exist.
Do you want to replace them?</source>
        <translation>
            <numerusform>%1 and %n more already exist.
Do you want to replace them?</numerusform>
            <numerusform>%1 and %n more already exist.
Do you want to replace them?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TGlyphCheckWindow</name>
    <message numerus="yes">
        <source>Checking %1 of %n file(s) …</source>
        <translation>
            <numerusform>Checking %1 of %n file …</numerusform>
            <numerusform>Checking %1 of %n files …</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n file(s) checked, %1</source>
        <translation>
            <numerusform>%n file checked, %1</numerusform>
            <numerusform>%n files checked, %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n finding(s)</source>
        <translation>
            <numerusform>%n finding</numerusform>
            <numerusform>%n findings</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TGlyphLoupe</name>
    <message numerus="yes">
        <source>%n image(s)</source>
        <translation>
            <numerusform>%n image</numerusform>
            <numerusform>%n images</numerusform>
        </translation>
    </message>
</context>
</TS>
