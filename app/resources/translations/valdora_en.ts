<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>AnalysisCommands</name>
    <message>
        <source>候補手の評価を表示(&amp;E)</source>
        <translation>Show Move &amp;Values</translation>
    </message>
    <message>
        <source>対局を振り返る(&amp;R)</source>
        <translation>&amp;Review the Game</translation>
    </message>
    <message>
        <source>最善手順を表示(&amp;P)</source>
        <translation>Show &amp;Perfect Line</translation>
    </message>
    <message>
        <source>検討(&amp;A)</source>
        <translation>&amp;Analysis</translation>
    </message>
    <message>
        <source>評価値</source>
        <translation>evaluation</translation>
    </message>
    <message>
        <source>石</source>
        <translation>discs</translation>
    </message>
    <message>
        <source>候補手を評価中…</source>
        <translation>Valuing the moves…</translation>
    </message>
    <message>
        <source>候補手を評価中… %1/%2</source>
        <translation>Valuing the moves… %1/%2</translation>
    </message>
    <message>
        <source>検討できません: %1</source>
        <translation>Cannot analyse: %1</translation>
    </message>
    <message>
        <source>対局を振り返っています…</source>
        <translation>Reviewing the game…</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>最善手順は空きマスが%1以下になると表示できます（いまは%2）。</source>
        <translation>The perfect line can be shown with %1 empty cells or fewer (now %2).</translation>
    </message>
    <message>
        <source>最善手順を読んでいます…</source>
        <translation>Working out the perfect line…</translation>
    </message>
    <message>
        <source>評価値 %1</source>
        <translation>evaluation %1</translation>
    </message>
    <message>
        <source>%1石</source>
        <translation>%1 discs</translation>
    </message>
    <message>
        <source>最善 %1 (%2)</source>
        <translation>Best %1 (%2)</translation>
    </message>
    <message>
        <source>最善手順の次の手を打つ(&amp;N)</source>
        <translation>Play the Line&apos;s &amp;Next Move</translation>
    </message>
    <message>
        <source>最善手順が表示されていません（Ctrl+P で表示します）</source>
        <translation>No perfect line is shown (Ctrl+P shows it)</translation>
    </message>
    <message>
        <source>最善手順の次の手はあなたの番になってから打てます</source>
        <translation>The line&apos;s next move can be played once it is your turn</translation>
    </message>
</context>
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
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Copyright (C) 2026 Valdora 開発チーム（MIT ライセンス）</source>
        <translation>Copyright (C) 2026 the Valdora developers (MIT licence)</translation>
    </message>
</context>
<context>
    <name>CCorvaneDoc</name>
    <message>
        <source>ゲームをリセットしますか？</source>
        <translation>Start this game over?</translation>
    </message>
    <message>
        <source>思考ルーチンがありません</source>
        <translation>No thinking routine</translation>
    </message>
    <message>
        <source>環境設定で選んでください</source>
        <translation>Choose one in Settings</translation>
    </message>
    <message>
        <source>思考ルーチンがないため、ゲームを始められません。
環境設定の「思考ルーチンDLL」で選んでください。</source>
        <translation>No game can start without a thinking routine.
Choose one under “Thinking routine library” in Settings.</translation>
    </message>
    <message>
        <source>%1 に切り替えられませんでした。
今までの思考ルーチン %2 とそのゲームをそのまま使います。</source>
        <translation>Could not switch to %1.
The thinking routine %2 and its game stay as they were.</translation>
    </message>
    <message>
        <source>まだ思考中です</source>
        <translation>Still thinking</translation>
    </message>
    <message>
        <source>前回の対局が途中です。続けますか？</source>
        <translation>Your last game was not finished. Continue it?</translation>
    </message>
    <message>
        <source>前回の起動で、思考ルーチン %1 の読み込みか初期化の途中でゲームが終了しました。</source>
        <translation>Last time the game ended while the thinking routine %1 was being loaded or set up.</translation>
    </message>
    <message>
        <source>前回、思考ルーチン %1 の %2 の中でゲームが異常終了しました。</source>
        <translation>Last time the game crashed inside %2 of the thinking routine %1.</translation>
    </message>
    <message>
        <source>思考ルーチンなしで始めます。環境設定で思考ルーチンを選んでください。</source>
        <translation>It starts without a thinking routine. Choose one in Settings.</translation>
    </message>
    <message>
        <source>今回は %1 で始めます。環境設定で別の思考ルーチンを選ぶまで、設定はそのままです。
思考ルーチンは valdora-plugin-check で別のプロセスの中で確かめられます。</source>
        <translation>This time it starts with %1. The settings keep your routine until you choose another in Settings.
valdora-plugin-check tries a thinking routine in a process of its own.</translation>
    </message>
    <message>
        <source>今回は %1 を使います。環境設定で思考ルーチンを選ぶまで、%2 は使いません（設定はそのままです）。</source>
        <translation>This time %1 plays. %2 is not used until you choose a thinking routine in Settings (the settings keep it).</translation>
    </message>
    <message>
        <source>%1 は使わずに %2 で対局します（環境設定で選び直せます）</source>
        <translation>Playing with %2 instead of %1 (choose again in Settings)</translation>
    </message>
    <message>
        <source>%1 は前回異常終了しました。環境設定で選んでください</source>
        <translation>%1 crashed last time. Choose a routine in Settings</translation>
    </message>
    <message>
        <source>この思考ルーチンを読み込みますか？
%1

思考ルーチンはあなたの権限で動きます（ファイル、ネットワーク、ほかのプログラム）。信頼できる思考ルーチンだけを読み込んでください。valdora-plugin-check で、別のプロセスの中で先に確かめられます。</source>
        <translation>Load this thinking routine?
%1

A thinking routine runs with your rights (files, network, other programs). Load only thinking routines you trust. valdora-plugin-check can try one out first in a process of its own.</translation>
    </message>
</context>
<context>
    <name>CCorvaneView</name>
    <message>
        <source>盤面</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>white</translation>
    </message>
    <message>
        <source>空き</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>打つ</source>
        <translation>play</translation>
    </message>
    <message>
        <source>このマスに石を置きます</source>
        <translation>Places a stone on this square</translation>
    </message>
    <message>
        <source>打てます</source>
        <translation>playable</translation>
    </message>
    <message>
        <source>打てます、評価 %1</source>
        <translation>playable, value %1</translation>
    </message>
</context>
<context>
    <name>CGame</name>
    <message>
        <source>打てるところがありません
パスします</source>
        <translation>You have nowhere to play
You pass</translation>
    </message>
    <message>
        <source>相手はパスしました</source>
        <translation>The computer passed</translation>
    </message>
    <message>
        <source>ゲーム終了
引き分けです！</source>
        <translation>Game over
It&apos;s a draw!</translation>
    </message>
    <message>
        <source>ゲーム終了
あなたの勝ちです！</source>
        <translation>Game over
You win!</translation>
    </message>
    <message>
        <source>ゲーム終了
あなたの負けです！</source>
        <translation>Game over
You lose!</translation>
    </message>
    <message>
        <source>そこには置けません</source>
        <translation>You cannot play there</translation>
    </message>
    <message>
        <source>黒 : %1 , 白 : %2</source>
        <translation>B: %1  W: %2</translation>
    </message>
    <message>
        <source>%1の番です</source>
        <translation>%1&apos;s turn</translation>
    </message>
    <message>
        <source>ローカル対戦[%1]</source>
        <translation>Local match [%1]</translation>
    </message>
    <message>
        <source>ゲームは終了しました</source>
        <translation>The game is over</translation>
    </message>
    <message>
        <source>相手は思考中です</source>
        <translation>The computer is thinking</translation>
    </message>
    <message>
        <source>CPU行動評価値: %1</source>
        <translation>CPU evaluation: %1</translation>
    </message>
    <message>
        <source>過去の局面: 開始局面（黒 %2・白 %3）</source>
        <translation>Past position: the start (black %2, white %3)</translation>
    </message>
    <message>
        <source>過去の局面: %1手目のあと（黒 %2・白 %3）</source>
        <translation>Past position: after move %1 (black %2, white %3)</translation>
    </message>
</context>
<context>
    <name>CMainFrame</name>
    <message>
        <source>ゲーム用のスレッドの作成に失敗しました</source>
        <translation>Could not create the game thread</translation>
    </message>
    <message>
        <source>新規ゲーム開始(&amp;N)</source>
        <translation>&amp;New Game</translation>
    </message>
    <message>
        <source>新規ゲーム開始</source>
        <translation>New Game</translation>
    </message>
    <message>
        <source>ゲームのやり直し(&amp;R)</source>
        <translation>&amp;Restart Game</translation>
    </message>
    <message>
        <source>ゲームのやり直し</source>
        <translation>Restart Game</translation>
    </message>
    <message>
        <source>環境設定(&amp;E)</source>
        <translation>S&amp;ettings</translation>
    </message>
    <message>
        <source>環境設定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>終了(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>トピックの検索(&amp;T)</source>
        <translation>Help &amp;Topics</translation>
    </message>
    <message>
        <source>トピックの検索</source>
        <translation>Help Topics</translation>
    </message>
    <message>
        <source>バージョン情報(&amp;A)...</source>
        <translation>&amp;About Valdora...</translation>
    </message>
    <message>
        <source>ゲーム(&amp;G)</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>ヘルプ(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Valdora: 思考ルーチン %1 の %2 が %3 秒待っても戻らないため、待たずに終了します（設定は保存済みです）。</source>
        <translation>Valdora: %2 of the thinking routine %1 has not returned after %3 seconds; leaving without waiting (the settings are saved).</translation>
    </message>
    <message>
        <source>Valdora: ゲーム用のスレッドが %1 秒待っても終わらないため、待たずに終了します（設定は保存済みです）。</source>
        <translation>Valdora: the game thread has not ended after %1 seconds; leaving without waiting (the settings are saved).</translation>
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
    <message>
        <source>CPUレベル</source>
        <translation>CPU level</translation>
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
    <message>
        <source>開く</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>ライブラリファイル (*.so)</source>
        <translation>Library files (*.so)</translation>
    </message>
    <message>
        <source>全てのファイル (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>最後に打った石に印を付ける(&amp;K)</source>
        <translation>Mar&amp;k the stone placed last</translation>
    </message>
    <message>
        <source>見つかった思考ルーチン(&amp;F):</source>
        <translation>Routines &amp;found:</translation>
    </message>
    <message>
        <source>自分のフォルダ</source>
        <translation>your own folder</translation>
    </message>
    <message>
        <source>標準の思考ルーチン</source>
        <translation>the standard routine</translation>
    </message>
    <message>
        <source>強い、終盤は読み切り</source>
        <translation>strong, exact endgame</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>コンピュータと対戦するリバーシ</source>
        <translation>Reversi against the computer</translation>
    </message>
    <message>
        <source>このヘルプを表示して終了します。</source>
        <translation>Shows this help and exits.</translation>
    </message>
    <message>
        <source>バージョンを表示して終了します。</source>
        <translation>Shows the version and exits.</translation>
    </message>
    <message>
        <source>valdora.xml を &lt;フォルダ&gt; に置き、そこを作業フォルダにします（なければ作ります）。</source>
        <translation>Keeps valdora.xml in &lt;folder&gt; and works there (creating it when missing).</translation>
    </message>
    <message>
        <source>フォルダ</source>
        <translation>folder</translation>
    </message>
    <message>
        <source>設定を $XDG_CONFIG_HOME/valdora（既定 ~/.config/valdora）に置きます。</source>
        <translation>Keeps the settings in $XDG_CONFIG_HOME/valdora (by default ~/.config/valdora).</translation>
    </message>
    <message>
        <source>余分な引数があります: %1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>--config-dir と --xdg-config は一緒に指定できません。</source>
        <translation>--config-dir and --xdg-config cannot be given together.</translation>
    </message>
    <message>
        <source>--config-dir のフォルダが空です。</source>
        <translation>The folder of --config-dir is empty.</translation>
    </message>
    <message>
        <source>設定フォルダ %1 に移れません: %2</source>
        <translation>Cannot change to the settings folder %1: %2</translation>
    </message>
    <message>
        <source>使い方は valdora --help で表示されます。</source>
        <translation>valdora --help shows how to use it.</translation>
    </message>
    <message>
        <source>使い方: %1 [オプション]</source>
        <translation>Usage: %1 [options]</translation>
    </message>
    <message>
        <source>オプション:</source>
        <translation>Options:</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>思考ルーチンが不正な値を返しました: %1
この思考ルーチンは正しく動作していない可能性があります。</source>
        <translation>The thinking routine returned a wrong value: %1
This thinking routine may not be working correctly.</translation>
    </message>
    <message>
        <source>othBoardRead(%1, %2) が %3 を返しました（0、1、2 のいずれかのはずです）。</source>
        <translation>othBoardRead(%1, %2) returned %3 (it should be 0, 1 or 2).</translation>
    </message>
    <message>
        <source>%1が見つかりません！</source>
        <translation>%1 was not found!</translation>
    </message>
    <message>
        <source>関数[%1]が見つかりません！</source>
        <translation>The function [%1] was not found!</translation>
    </message>
    <message>
        <source>othCPUThink が盤外の手 %1 を返しました。</source>
        <translation>othCPUThink returned the move %1, which is off the board.</translation>
    </message>
    <message>
        <source>othCPUThink が置けない手 %1 を返しました。</source>
        <translation>othCPUThink returned the move %1, which cannot be played.</translation>
    </message>
</context>
<context>
    <name>GgfGameChooser</name>
    <message>
        <source>対局を選ぶ</source>
        <translation>Choose a Game</translation>
    </message>
    <message>
        <source>このファイルには%1局あります。開く対局を選んでください。</source>
        <translation>This file holds %1 games. Choose the game to open.</translation>
    </message>
    <message>
        <source>対局</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>番号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>結果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>手数</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>日付</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>（読めません）</source>
        <translation>(cannot be read)</translation>
    </message>
    <message>
        <source>対局中</source>
        <translation>in progress</translation>
    </message>
    <message>
        <source>開く(&amp;O)</source>
        <translation>&amp;Open</translation>
    </message>
    <message>
        <source>キャンセル</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>qrc:/valdora/help/index.html</source>
        <extracomment>The help page in this language, compiled into the program (see help.qrc).</extracomment>
        <translation>qrc:/valdora/help/index_en.html</translation>
    </message>
    <message>
        <source>Valdora ヘルプ</source>
        <translation>Valdora Help</translation>
    </message>
</context>
<context>
    <name>Levels</name>
    <message>
        <source>弱い</source>
        <translation>Weak</translation>
    </message>
    <message>
        <source>普通</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>強い</source>
        <translation>Strong</translation>
    </message>
</context>
<context>
    <name>MoveNarration</name>
    <message>
        <source>あなた: %1、%2個返しました。</source>
        <translation>You: %1, flipped %2.</translation>
    </message>
    <message>
        <source>相手: %1、%2個返しました。</source>
        <translation>Computer: %1, flipped %2.</translation>
    </message>
    <message>
        <source>あなた: パス。</source>
        <translation>You: pass.</translation>
    </message>
    <message>
        <source>相手: パス。</source>
        <translation>Computer: pass.</translation>
    </message>
    <message>
        <source>黒 %1、白 %2。</source>
        <translation>Black %1, white %2.</translation>
    </message>
    <message>
        <source>あなたの番です。</source>
        <translation>Your turn.</translation>
    </message>
    <message>
        <source>ゲーム終了。黒 %1、白 %2。あなたの勝ちです。</source>
        <translation>Game over. Black %1, white %2. You win.</translation>
    </message>
    <message>
        <source>ゲーム終了。黒 %1、白 %2。あなたの負けです。</source>
        <translation>Game over. Black %1, white %2. You lose.</translation>
    </message>
    <message>
        <source>ゲーム終了。黒 %1、白 %2。引き分けです。</source>
        <translation>Game over. Black %1, white %2. A draw.</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>RecordCommands</name>
    <message>
        <source>一手戻す(&amp;U)</source>
        <translation>&amp;Undo Move</translation>
    </message>
    <message>
        <source>一手進む(&amp;R)</source>
        <translation>&amp;Redo Move</translation>
    </message>
    <message>
        <source>棋譜を表示(&amp;L)</source>
        <translation>Show &amp;List of Moves</translation>
    </message>
    <message>
        <source>棋譜をコピー(&amp;C)</source>
        <translation>&amp;Copy Moves</translation>
    </message>
    <message>
        <source>棋譜を保存(&amp;S)...</source>
        <translation>&amp;Save Game...</translation>
    </message>
    <message>
        <source>棋譜を開く(&amp;O)...</source>
        <translation>&amp;Open Game...</translation>
    </message>
    <message>
        <source>ヒント(&amp;I)</source>
        <translation>H&amp;int</translation>
    </message>
    <message>
        <source>棋譜(&amp;K)</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <source>ヒント: %1</source>
        <translation>Hint: %1</translation>
    </message>
    <message>
        <source>棋譜をコピーしました</source>
        <translation>The moves were copied</translation>
    </message>
    <message>
        <source>棋譜を保存</source>
        <translation>Save Game</translation>
    </message>
    <message>
        <source>GGF棋譜ファイル (*.ggf)</source>
        <translation>GGF game files (*.ggf)</translation>
    </message>
    <message>
        <source>棋譜を保存できませんでした。
%1
%2</source>
        <translation>The game could not be saved.
%1
%2</translation>
    </message>
    <message>
        <source>棋譜を保存しました</source>
        <translation>The game was saved</translation>
    </message>
    <message>
        <source>棋譜を開く</source>
        <translation>Open Game</translation>
    </message>
    <message>
        <source>棋譜ファイル (*.ggf *.txt);;全てのファイル (*)</source>
        <translation>Game files (*.ggf *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>棋譜を開けませんでした。
%1
%2</source>
        <translation>The game could not be opened.
%1
%2</translation>
    </message>
    <message>
        <source>棋譜が書かれていません。</source>
        <translation>The file holds no moves.</translation>
    </message>
    <message>
        <source>%1行目の「%2」は棋譜として読めません。</source>
        <translation>Line %1: &quot;%2&quot; is not a move.</translation>
    </message>
    <message>
        <source>%1行目: 手数が多すぎます（%2手目）。</source>
        <translation>Line %1: too many moves (move %2).</translation>
    </message>
    <message>
        <source>GGFの終わり「;)」がありません。</source>
        <translation>The GGF game has no closing &quot;;)&quot;.</translation>
    </message>
    <message>
        <source>%1行目の%2[ が閉じていません。</source>
        <translation>Line %1: %2[ is not closed.</translation>
    </message>
    <message>
        <source>%1行目: オセロの棋譜ではありません（GM[%2]）。</source>
        <translation>Line %1: not an Othello game (GM[%2]).</translation>
    </message>
    <message>
        <source>%1行目: この盤または開始局面には対応していません（%2）。</source>
        <translation>Line %1: this board or start position is not supported (%2).</translation>
    </message>
    <message>
        <source>%1行目: %2手目「%3」は読めません。</source>
        <translation>Line %1: move %2 &quot;%3&quot; cannot be read.</translation>
    </message>
    <message>
        <source>%1行目: %2手目 %3 には置けません。</source>
        <translation>Line %1: move %2 at %3 is not a legal move.</translation>
    </message>
    <message>
        <source>%1行目: %2手目 %3 は手番でない側の手です。</source>
        <translation>Line %1: move %2 at %3 is played by the side not to move.</translation>
    </message>
    <message>
        <source>%1行目: %2手目のパスは打てる手があるので認められません。</source>
        <translation>Line %1: move %2 is a pass although the side has a move.</translation>
    </message>
    <message>
        <source>%1行目: %2手目 %3 はゲーム終了後の手です。</source>
        <translation>Line %1: move %2 at %3 comes after the end of the game.</translation>
    </message>
    <message>
        <source>棋譜を開けませんでした。
%1
今のゲームはそのまま続きます。</source>
        <translation>The game could not be opened.
%1
The current game goes on.</translation>
    </message>
    <message>
        <source>ファイルがありません。</source>
        <translation>The file does not exist.</translation>
    </message>
    <message>
        <source>通常のファイルではありません（フォルダー、デバイス、FIFO、ソケットは開けません）。</source>
        <translation>It is not a regular file (folders, devices, FIFOs and sockets cannot be opened).</translation>
    </message>
    <message>
        <source>ファイルが大きすぎます。</source>
        <translation>The file is too large.</translation>
    </message>
    <message>
        <source>ファイルを読む権限がありません。</source>
        <translation>You have no permission to read the file.</translation>
    </message>
    <message>
        <source>ファイルを読めません（%1）。</source>
        <translation>The file cannot be read (%1).</translation>
    </message>
    <message>
        <source>GGFにGM[Othello]がなく、オセロの棋譜か分かりません。</source>
        <translation>The GGF game has no GM[Othello], so it is not known to be an Othello game.</translation>
    </message>
    <message>
        <source>棋譜ファイルではありません。</source>
        <translation>Not a game record.</translation>
    </message>
    <message>
        <source>石</source>
        <translation>discs</translation>
    </message>
    <message>
        <source>棋譜の一覧に移る(&amp;M)</source>
        <translation>Go to the List of &amp;Moves</translation>
    </message>
</context>
<context>
    <name>RecordNavigation</name>
    <message>
        <source>相手の手番の間は過去の局面を表示できません</source>
        <translation>Past positions cannot be shown while the computer is to move</translation>
    </message>
    <message>
        <source>ここから打つには、棋譜の行を選んで過去の局面を表示してください</source>
        <translation>To play from here, choose a row of the record to show a past position first</translation>
    </message>
</context>
<context>
    <name>RecordWindow</name>
    <message>
        <source>棋譜</source>
        <translation>Moves</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>パス</source>
        <translation>pass</translation>
    </message>
    <message>
        <source>振り返り</source>
        <translation>Review</translation>
    </message>
    <message>
        <source>手</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>着手</source>
        <translation>Played</translation>
    </message>
    <message>
        <source>評価</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>最善手</source>
        <translation>Best</translation>
    </message>
    <message>
        <source>最善の評価</source>
        <translation>Best value</translation>
    </message>
    <message>
        <source>損失</source>
        <translation>Loss</translation>
    </message>
    <message>
        <source>%1: 損失の合計 %2、悪手 %3 (うち大悪手 %4)、最善手率 %5%</source>
        <translation>%1: total loss %2, mistakes %3 (blunders %4), best moves %5%</translation>
    </message>
    <message>
        <source>値の単位: %1（手番の側から見た値）。? は損失%2以上、?? は%3以上。</source>
        <translation>Values in %1, seen from the side that moves. ? marks a loss of %2 or more, ?? of %3 or more.</translation>
    </message>
    <message>
        <source>棋譜 - 振り返り</source>
        <translation>Record - Review</translation>
    </message>
    <message>
        <source>最善手順（値の単位: %1、手番の側から見た値）</source>
        <translation>Perfect line (values in %1, seen from the side that moves)</translation>
    </message>
    <message>
        <source>棋譜 - 最善手順</source>
        <translation>Record - Perfect Line</translation>
    </message>
    <message>
        <source>ここから打つ(&amp;P)</source>
        <translation>&amp;Play from here</translation>
    </message>
    <message>
        <source>表示している局面から対局を続けます（Ctrl+Enter）</source>
        <translation>Continues the game from the position shown (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>開始局面を盤に表示しています。</source>
        <translation>The board shows the start position.</translation>
    </message>
    <message>
        <source>%1手目のあとの局面を盤に表示しています。</source>
        <translation>The board shows the position after move %1.</translation>
    </message>
    <message>
        <source>End または盤のクリックで現在の局面に戻ります。</source>
        <translation>End or a click on the board returns to the game.</translation>
    </message>
    <message>
        <source>%1、現在の手</source>
        <translation>%1, current move</translation>
    </message>
    <message>
        <source>%1、取り消した手</source>
        <translation>%1, taken back</translation>
    </message>
    <message>
        <source>%1、大悪手</source>
        <translation>%1, blunder</translation>
    </message>
    <message>
        <source>%1、悪手</source>
        <translation>%1, mistake</translation>
    </message>
    <message>
        <source>次の手を打つ(&amp;N)</source>
        <translation>Play &amp;Next Move</translation>
    </message>
    <message>
        <source>最善手順の次の手を盤に打ちます（Ctrl+Shift+P）</source>
        <translation>Plays the perfect line&apos;s next move on the board (Ctrl+Shift+P)</translation>
    </message>
</context>
<context>
    <name>ReviewGraph</name>
    <message>
        <source>評価のグラフ</source>
        <translation>Graph of the values</translation>
    </message>
    <message>
        <source>黒</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>%1手目</source>
        <translation>Move %1</translation>
    </message>
    <message>
        <source>%1 %2 パス</source>
        <translation>%1, %2 pass</translation>
    </message>
    <message>
        <source>%1 %2 %3 評価なし</source>
        <translation>%1, %2 %3 no value</translation>
    </message>
    <message>
        <source>%1 %2 %3 %4</source>
        <translation>%1, %2 %3 %4</translation>
    </message>
    <message>
        <source>黒から見た一手ごとの評価（プラスなら黒が良い）</source>
        <translation>Each move&apos;s value from black&apos;s side (plus: black is better)</translation>
    </message>
</context>
<context>
    <name>SettingsProblem</name>
    <message>
        <source>ディスクがいっぱいです</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>ファイルの大きさの上限を超えます</source>
        <translation>the file would exceed the size limit</translation>
    </message>
    <message>
        <source>権限がありません</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>読み取り専用のファイルシステムです</source>
        <translation>the file system is read-only</translation>
    </message>
    <message>
        <source>ファイルかフォルダーが読み取り専用です</source>
        <translation>the file or its folder is read-only</translation>
    </message>
    <message>
        <source>リンク先 %1 がありません</source>
        <translation>the link leads to %1, which does not exist</translation>
    </message>
    <message>
        <source>通常のファイルではありません</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>設定ファイル %1 を読めません（%2）。
既定の設定で続けます。このファイルには書き込みません。</source>
        <translation>The settings file %1 cannot be read (%2).
Valdora goes on with the default settings and will not write to this file.</translation>
    </message>
    <message>
        <source>設定を %1 に保存できませんでした（%2）。
ゲームはそのまま続き、設定は次の機会にもう一度保存します。</source>
        <translation>The settings could not be saved to %1 (%2).
The game goes on; the settings will be saved again at the next chance.</translation>
    </message>
</context>
<context>
    <name>ViewCommands</name>
    <message>
        <source>打てる場所を表示(&amp;M)</source>
        <translation>Show where you can &amp;move</translation>
    </message>
    <message>
        <source>最後に打った石に印(&amp;L)</source>
        <translation>Mark the &amp;last stone placed</translation>
    </message>
    <message>
        <source>拡大(&amp;I)</source>
        <translation>Zoom &amp;in</translation>
    </message>
    <message>
        <source>縮小(&amp;O)</source>
        <translation>Zoom &amp;out</translation>
    </message>
    <message>
        <source>表示(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>拡大表示(&amp;Z)</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <source>相手の手にカーソルを移す(&amp;F)</source>
        <translation>&amp;Follow the computer&apos;s move with the cursor</translation>
    </message>
</context>
</TS>
