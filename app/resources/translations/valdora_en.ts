<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>CAboutDlg</name>
    <message>
        <source>バージョン情報</source>
        <translation>About Valdora</translation>
    </message>
    <message>
        <source>Valdora</source>
        <translation>Valdora</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Valdora 開発チーム</source>
        <translation>Copyright (C) 2026 the Valdora developers</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>CNewGameDlg</name>
    <message>
        <source>ゲームの開始設定</source>
        <translation>New Game Settings</translation>
    </message>
    <message>
        <source>名前(&amp;N):</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>色選択(&amp;C):</source>
        <translation>&amp;Colour:</translation>
    </message>
    <message>
        <source>黒(&amp;B)</source>
        <translation>&amp;Black</translation>
    </message>
    <message>
        <source>白(&amp;W)</source>
        <translation>&amp;White</translation>
    </message>
    <message>
        <source>CPUレベル(&amp;L):</source>
        <translation>CPU &amp;level:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CSettingsDlg</name>
    <message>
        <source>環境設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>基本設定(&amp;B)</source>
        <translation>&amp;Basic</translation>
    </message>
    <message>
        <source>操作補助(&amp;C):</source>
        <translation>&amp;Cursor aid:</translation>
    </message>
    <message>
        <source>表示しない(&amp;N)</source>
        <translation>&amp;None</translation>
    </message>
    <message>
        <source>空のマスならカーソルを表示(&amp;E)</source>
        <translation>Cursor on &amp;empty cells</translation>
    </message>
    <message>
        <source>打てる場所のみカーソルを表示(&amp;O)</source>
        <translation>Cursor &amp;only where you can play</translation>
    </message>
    <message>
        <source>打てる場所のみカーソル、それ以外を暗く表示(&amp;D)</source>
        <translation>Cursor where you can play, the rest &amp;darkened</translation>
    </message>
    <message>
        <source>スイッチ(&amp;H):</source>
        <translation>Switc&amp;hes:</translation>
    </message>
    <message>
        <source>石をアニメーション(&amp;A)</source>
        <translation>&amp;Animate the stones</translation>
    </message>
    <message>
        <source>効果音を鳴らす(&amp;M)</source>
        <translation>&amp;Make sound effects</translation>
    </message>
    <message>
        <source>CPU行動評価値を表示(&amp;P)</source>
        <translation>Show the CPU&apos;s evaluation &amp;points</translation>
    </message>
    <message>
        <source>ウェイト(&amp;W)</source>
        <translation>&amp;Waits</translation>
    </message>
    <message>
        <source>ゲーム速度(&amp;G):</source>
        <translation>&amp;Game speed:</translation>
    </message>
    <message>
        <source>遅</source>
        <translation>Slow</translation>
    </message>
    <message>
        <source>速</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>アニメーション速度(&amp;T):</source>
        <translation>Anima&amp;tion speed:</translation>
    </message>
    <message>
        <source>システム(&amp;S)</source>
        <translation>&amp;System</translation>
    </message>
    <message>
        <source>思考ルーチンDLL(&amp;L):</source>
        <translation>Thinking routine &amp;library:</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
