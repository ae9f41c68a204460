/*
 * Turns the dialog state kept in the object into a call to the file service, and writes the chosen
 * name back into the same fields.
 */
#include "util/ZUQUtil.h"

#include "services/ServicoArquivos.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace zuq {

QString ZUQUtil::filtroQt(const QString& filtro) {
  if (!filtro.contains(QLatin1Char('|'))) return filtro;
  const QStringList partes = filtro.split(QLatin1Char('|'));
  QStringList filtros;
  for (qsizetype i = 0; i + 1 < partes.size(); i += 2) {
    QString padroes = partes.at(i + 1);
    padroes.replace(QLatin1Char(';'), QLatin1Char(' '));
    filtros << partes.at(i) + QStringLiteral(" (") + padroes.simplified() + QLatin1Char(')');
  }
  return filtros.join(QStringLiteral(";;"));
}

bool ZUQUtil::zuqCommonDialog(int acao) {
  // Reset first so every early return, including an unknown action, leaves "0".
  xRetValue = QStringLiteral("0");
  if (acao != DialogoAbrir && acao != DialogoSalvar) return false;
  const QString pasta = xInitDir.isEmpty() ? QCoreApplication::applicationDirPath() : xInitDir;
  const QString filtro = filtroQt(xFilter);
  // Both dialogs propose xFileName (at most 255 characters), inside the
  // starting folder when it has no folder of its own.
  const QString proposto = xFileName.left(255);
  // A relative proposal is joined to the folder, so "a.xml" in "/home/x" becomes "/home/x/a.xml";
  // with no proposal the dialog is offered just the folder.
  const QString sugerido = proposto.isEmpty()                 ? pasta
                           : QFileInfo(proposto).isAbsolute() ? proposto
                                                              : QDir(pasta).filePath(proposto);
  QString escolhido;
  if (acao == DialogoAbrir) {
    escolhido = arquivos_.abrir(xDialogTitle, sugerido, filtro);
  } else {
    escolhido = arquivos_.salvar(xDialogTitle, sugerido, filtro);
    // The default extension is added only when the chosen name has no suffix, and a leading dot is
    // stripped so that "xml" and ".xml" both give "name.xml".
    if (!escolhido.isEmpty() && !xDefaultExt.isEmpty() && QFileInfo(escolhido).suffix().isEmpty()) {
      QString extensao = xDefaultExt;
      if (extensao.startsWith(QLatin1Char('.'))) extensao.remove(0, 1);
      escolhido += QLatin1Char('.') + extensao;
    }
  }
  if (escolhido.isEmpty()) return false;
  xFileName = escolhido;
  xFileTitle = QFileInfo(escolhido).fileName();
  xRetValue = QStringLiteral("1");
  return true;
}

}  // namespace zuq
