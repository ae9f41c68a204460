#include "util/VersaoArquivo.h"

#include "zuqversao.h"

#include <QFile>
#include <QList>
#include <array>

#define ZUQ_TEXTO_(x) #x
#define ZUQ_TEXTO(x) ZUQ_TEXTO_(x)
#ifndef ZUQ_VERSAO_COMPILACAO
#define ZUQ_VERSAO_COMPILACAO 0
#endif

// The block kept in every executable that links the core library: the
// library's users are linked with "-u zuq_bloco_versao" (src/util's
// CMakeLists.txt), so the block is there even in a program that never reads
// its own version, and "used" keeps the compiler from dropping it.
extern "C" [[gnu::used]] const char zuq_bloco_versao[] =
    "\x01ZUQ-VERSAO-ARQUIVO|" ZUQ_TEXTO(ZUQ_VERSAO_MAIOR) "." ZUQ_TEXTO(ZUQ_VERSAO_MENOR) "." ZUQ_TEXTO(
        ZUQ_VERSAO_REVISAO) "." ZUQ_TEXTO(ZUQ_VERSAO_COMPILACAO) "|\x02";

namespace zuq {

namespace {

constexpr qint64 TamanhoLeitura = 1 << 20;
constexpr int MaiorBloco = 64;

// The marker is put together at run time so that the search text itself is
// never a complete marker inside the executable.
QByteArray marcador() { return QByteArray("\x01ZUQ-VERSAO") + QByteArray("-ARQUIVO|"); }

// Reads "M.m.r.c|\x02" right after a marker.
std::optional<BlocoVersao> interpreta(const QByteArray& dados, qsizetype inicio) {
  const qsizetype fim = dados.indexOf("|\x02", inicio);
  if (fim < 0 || fim - inicio > MaiorBloco) return std::nullopt;
  const QList<QByteArray> partes = dados.mid(inicio, fim - inicio).split('.');
  if (partes.size() != 4) return std::nullopt;
  std::array<int, 4> n{};
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    n[i] = partes.at(i).toInt(&ok);
    if (!ok || n[i] < 0 || partes.at(i).isEmpty()) return std::nullopt;
  }
  return BlocoVersao{n[0], n[1], n[2], n[3]};
}

}  // namespace

QString BlocoVersao::texto() const {
  return QStringLiteral("%1.%2.%3.%4").arg(maior).arg(menor).arg(revisao).arg(compilacao);
}

BlocoVersao VersaoPropria() {
  const QByteArray bloco(zuq_bloco_versao, sizeof(zuq_bloco_versao) - 1);
  return interpreta(bloco, marcador().size()).value_or(BlocoVersao{});
}

std::optional<BlocoVersao> VersaoArquivo(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray m = marcador();
  QByteArray janela;
  while (!f.atEnd()) {
    // Keep the end of the previous read so a block split by it is found.
    janela = janela.right(m.size() + MaiorBloco) + f.read(TamanhoLeitura);
    for (qsizetype p = janela.indexOf(m); p >= 0; p = janela.indexOf(m, p + 1)) {
      if (auto v = interpreta(janela, p + m.size())) return v;
    }
    if (f.error() != QFileDevice::NoError) return std::nullopt;
  }
  return std::nullopt;
}

int ComparaVersao(const BlocoVersao& a, const BlocoVersao& b) {
  const std::array<int, 4> x{a.maior, a.menor, a.revisao, a.compilacao};
  const std::array<int, 4> y{b.maior, b.menor, b.revisao, b.compilacao};
  if (x == y) return 2;
  return x > y ? 1 : 0;
}

QByteArray bytesBlocoVersao(const BlocoVersao& versao) {
  return marcador() + versao.texto().toLatin1() + "|\x02";
}

}  // namespace zuq
