#include "contacts/ExportacaoContatos.h"

#include "contacts/CadastroContato.h"
#include "contacts/TextoDelimitado.h"
#include "context/ContextoSistema.h"
#include "services/ServicoMensagens.h"
#include "services/ServicoProgresso.h"
#include "util/ZUQUtil.h"

#include <QSaveFile>

namespace zuq {

ExportacaoContatos::ExportacaoContatos(ContextoSistema& ctx) : ctx_(ctx) {}

QString ExportacaoContatos::textoProtegidosOmitidos() {
  return QStringLiteral("Contatos protegidos por senha não são listados nem exportados.");
}

QStringList ExportacaoContatos::CarregaGrupoNota() const { return CadastroContato::grupos(ctx_); }

QStringList ExportacaoContatos::ExibirColunas() const { return CadastroContato::colunas(ctx_); }

ListaExportacao ExportacaoContatos::CarregarcboTituloPorString(const QString& grupo,
                                                               bool incluirProtegidos) const {
  ListaExportacao lista;
  auto rs =
      ctx_.consulta(QStringLiteral("select * from tbCadAgenda where  Grupo = ?  Order by nome"),
                    {grupo.trimmed()});
  if (!rs) return lista;
  const int n = rs->quantidadeColunas();
  for (int c = 0; c < n; ++c) lista.colunas << rs->coluna(c).nome.trimmed();
  const int protecao = rs->indiceColuna(QStringLiteral("SolicitaSenha"));
  for (; !rs->Fim(); rs->MoveNext()) {
    if (!incluirProtegidos && protecao >= 0 && rs->campo(protecao).toBool()) {
      ++lista.protegidosOmitidos;
      continue;
    }
    QStringList valores;
    valores.reserve(n);
    for (int c = 0; c < n; ++c) {
      const QVariant v = rs->campo(c);
      if (lista.colunas.at(c).toUpper() == QLatin1String("DATANASC")) {
        valores << CadastroContato::dataNascFormatada(v.toInt());
      } else if (rs->coluna(c).tipo == TipoColuna::Booleano || v.typeId() == QMetaType::Bool) {
        // A yes/no never left empty: a contact that came from a delimited
        // file has no protection flag, which reads as "False".
        valores << (v.toBool() ? QStringLiteral("True") : QStringLiteral("False"));
      } else if (v.isNull()) {
        valores << QString();
      } else {
        valores << v.toString().trimmed();
      }
    }
    lista.contatos << valores;
  }
  return lista;
}

QStringList ExportacaoContatos::linhasArquivo(const ListaExportacao& lista,
                                              const QList<int>& marcadas,
                                              const QString& delimitador) {
  QList<int> colunas;
  for (int c = 0; c < lista.colunas.size(); ++c)
    if (marcadas.contains(c)) colunas << c;
  QStringList linhas;
  linhas.reserve(lista.contatos.size() + 1);
  QString titulo;
  for (int c : colunas)
    titulo += TextoDelimitado::campo(lista.colunas.at(c), delimitador) + delimitador;
  linhas << titulo;
  for (const QStringList& contato : lista.contatos) {
    QStringList campos;
    campos.reserve(colunas.size());
    for (int c : colunas) campos << TextoDelimitado::campo(contato.value(c), delimitador);
    linhas << campos.join(delimitador);
  }
  return linhas;
}

bool ExportacaoContatos::gravaArquivo(const QString& caminho, const QStringList& linhas,
                                      QString* erro) {
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly)) {
    if (erro) *erro = f.errorString();
    return false;
  }
  QByteArray bytes("\xEF\xBB\xBF");
  for (const QString& l : linhas) bytes += l.toUtf8() + "\r\n";
  if (f.write(bytes) != bytes.size() || !f.commit()) {
    if (erro) *erro = f.errorString();
    return false;
  }
  return true;
}

bool ExportacaoContatos::confereEscolhas(const QList<int>& marcadas,
                                         const QString& delimitador) const {
  ServicoMensagens& m = ctx_.mensagens();
  if (marcadas.isEmpty()) {
    m.critico(QStringLiteral("Marque ao menos uma coluna para exportar."));
    return false;
  }
  if (delimitador.trimmed().isEmpty()) {
    m.critico(QStringLiteral("Informe o delimitador."));
    return false;
  }
  if (delimitador.contains(QLatin1Char('"')) || delimitador.contains(QLatin1Char('\r')) ||
      delimitador.contains(QLatin1Char('\n'))) {
    m.critico(QStringLiteral("O delimitador não pode ter aspas nem quebras de linha."));
    return false;
  }
  return true;
}

bool ExportacaoContatos::exporta(const QString& caminho, const ListaExportacao& lista,
                                 const QList<int>& marcadas, const QString& delimitador,
                                 int* contatos) {
  if (!confereEscolhas(marcadas, delimitador)) return false;
  ServicoProgresso* progresso = ctx_.servicos().progresso;
  if (progresso) progresso->inicia(QStringLiteral("Aguarde... Salvando Contatos"));
  const QStringList linhas = linhasArquivo(lista, marcadas, delimitador);
  QString erro;
  const bool ok = gravaArquivo(caminho, linhas, &erro);
  if (progresso) progresso->termina();
  if (!ok) {
    ctx_.mensagens().critico(QStringLiteral("Não foi possível gravar o arquivo ") + caminho +
                             QStringLiteral("\r\n") + erro);
    return false;
  }
  if (contatos) *contatos = int(linhas.size()) - 1;
  return true;
}

bool ExportacaoContatos::Gravar(ZUQUtil& util, const ListaExportacao& lista,
                                const QList<int>& marcadas, const QString& delimitador) {
  if (!confereEscolhas(marcadas, delimitador)) return false;
  util.xFilter = QStringLiteral("*.txt");
  util.xDefaultExt = QStringLiteral("txt");
  if (!util.zuqCommonDialog(ZUQUtil::DialogoSalvar) || util.xRetValue != QLatin1String("1") ||
      util.xFileName.trimmed().isEmpty()) {
    ctx_.mensagens().critico(QStringLiteral("Arquivo Inválido!"));
    return false;
  }
  if (!exporta(util.xFileName, lista, marcadas, delimitador)) return false;
  ctx_.mensagens().aviso(QStringLiteral("Salvo com sucesso !"));
  return true;
}

}  // namespace zuq
