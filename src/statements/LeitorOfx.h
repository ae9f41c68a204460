#pragma once
// The reader of bank statements in the SGML form of OFX (1.x: a header of
// NAME:VALUE lines, then tags that need not be closed). The body is read as
// a stream of <TAG>value pairs whatever its line breaks: the value is the
// text up to the next "<", trimmed, with &amp; &lt; &gt; decoded; closing
// tags only end what they close. A file that is valid UTF-8 is read as
// UTF-8, any other as Windows-1252, whatever its CHARSET line says.
//
// The reader refuses the whole file, with "Linha N: ..." and nothing to
// write, on an amount that is not a number, a transaction without <FITID>
// and a <DTPOSTED> that is not a real date. Files without a "VERSION:"
// header line (OFX 2, XML) or without anything to write are incompatible.
#include "statements/ExtratoOfx.h"
#include "statements/RegistroExtrato.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace zuq {

class ServicoProgresso;

class LeitorOfx {
 public:
  struct Resultado {
    bool ok = false;
    // "Linha N: ...", "Arquivo Inválido!" or the incompatibility message.
    QString erro;
    bool incompativel = false;
    QString cabecalho;  // the header line with "VERSION:"
    QList<ExtratoOfx> extratos;

    // The hand-over to GravaAlteraExtrato: record 0 the header, then the
    // range records of every statement (all ranges are cleared before any
    // line is written, so two statements of one account never delete each
    // other's lines), then each statement's transactions and its balance.
    QList<RegistroExtrato> registros() const;
    // Records after the header.
    int quantidadeRegistros() const;
    int quantidadeLancamentos() const;
  };

  // Progress goes to the wait window with "Aguarde... Importando Extrato".
  static Resultado le(const QByteArray& bytes, ServicoProgresso* progresso = nullptr);
  static Resultado leArquivo(const QString& caminho, ServicoProgresso* progresso = nullptr);

  // An amount as banks write it: an optional sign, digits and at most one
  // "." or "," as the decimal mark, blanks around it; no digit at all reads
  // 0. Anything else: nullopt.
  static std::optional<Moeda> leValor(QStringView texto);
  // A date's first eight characters (YYYYMMDD) as a day number; 0 when they
  // are not a real date.
  static int leData(QStringView texto);
  // The message for a file the program cannot import.
  static QString mensagemIncompativel(const QString& cabecalho, int registros);
};

}  // namespace zuq
