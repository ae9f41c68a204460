#pragma once
// File helpers shared by the screens: the line-oriented text file reader and
// writer, the existence check, the temporary folder and a responsive wait.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace zuq {

// Text and binary file access by option:
//  0  create the file holding one empty line when it is missing (or empty);
//  1  append idxTexto[1..] as lines ended by CR LF (index 0 is not written);
//  3  read the lines (ended by CR LF, CR or LF) that are not blank after
//     trimming into idxTexto, from index 0, in order.
// Text is written as UTF-8; a file read that is not valid UTF-8 is taken as
// Windows-1252, what older Windows programs wrote. False on any error.
bool zuqGravaLeArqTxtBin(const QString& PathNomeArquivo, int ArqTextoOpcao, QStringList& idxTexto);
// The binary options:
//  0  as above;
//  2  write the blocks from index 0 as raw bytes, one after another (the
//     file is replaced);
//  4  read the file as raw bytes into idxTexto, 1024 bytes per element.
bool zuqGravaLeArqTxtBin(const QString& PathNomeArquivo, int ArqTextoOpcao,
                         QList<QByteArray>& idxTexto);

// The text of a file's bytes: UTF-8 when they are valid UTF-8 (a leading BOM
// is dropped), otherwise Windows-1252, what older Windows programs wrote.
QString decodificaTexto(const QByteArray& bytes);
// Bytes in Windows-1252, the code page of older Windows programs.
QString deWindows1252(const QByteArray& bytes);

// True when a name whose last part has a "." is a file longer than 0 bytes,
// or a name without "." there is an existing folder.
bool zuqArqVerifExist(const QString& NomeArquivo);
// The system's temporary folder.
QString zuqDiretorioTemp();
// Waits the given milliseconds while the program keeps handling its events.
void zuqAguardaMilisegundos(int lMilisegundos);

}  // namespace zuq
